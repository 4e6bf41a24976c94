// The display tree: children and names, bounds, and drawing through
// concatenated matrices, colour transforms, masks and the grey filter.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/display/BitmapNode.h"
#include "platform/display/Clip.h"
#include "platform/display/Renderer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/gfx/Bitmap.h"
#include "test_library_fixture.h"

using namespace plat;
using fixture::Px;

namespace {

// The rectangle's offset goes into the drawing, not into the shape's x and y, so the registration
// point stays at 0, 0 and can lie inside or outside the box.
std::shared_ptr<Shape> Box(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
  auto s = std::make_shared<Shape>();
  s->graphics.noLine();
  s->graphics.beginFill(rgb, alpha);
  s->graphics.drawRect(x, y, w, h);
  s->graphics.endFill();
  return s;
}

std::shared_ptr<Sprite> Named(const char* name) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  return s;
}

TEST(DisplayTree, ChildrenAreFoundByNameAndByDottedPath) {
  auto page = Named("page");
  auto inner = Named("inner");
  auto race = Named("race");
  auto text = Named("textInfo1");
  page->add(inner);
  inner->add(race);
  race->add(text);
  EXPECT_EQ(page->byName("inner"), inner);
  EXPECT_EQ(page->find("inner.race.textInfo1"), text);
  EXPECT_EQ(page->find<Sprite>("inner.race"), race);
  // One missing step makes the whole path null, even though later names exist elsewhere in the
  // tree.
  EXPECT_EQ(page->find("inner.nothing.textInfo1"), nullptr);
  EXPECT_EQ(page->find("race"), nullptr);  // not a direct child
  EXPECT_TRUE(page->contains(text.get()));
  EXPECT_FALSE(race->contains(page.get()));
}

TEST(DisplayTree, AddingReparentsAndReAddingMovesToTheTop) {
  auto a = Named("a"), b = Named("b");
  auto hud = Named("hud"), x = Named("x");
  a->add(hud);
  a->add(x);
  b->add(hud);  // moves
  // Adding "hud" to b took it out of a, so only "x" is left there.
  EXPECT_EQ(a->count(), 1);
  EXPECT_EQ(hud->parent(), b.get());
  b->add(x);
  // Re-adding must not leave a duplicate: b holds hud and x, and hud goes from index 0 to index 1.
  b->add(hud);  // already there: to the top
  EXPECT_EQ(b->at(1), hud);
  b->addAt(hud, 0);
  EXPECT_EQ(b->at(0), hud);
  EXPECT_EQ(b->at(5), nullptr);
  // A container never takes one of its ancestors.
  hud->add(b);
  // hud is already inside b, so the call is ignored; accepting it would close a loop of parents
  // and children.
  EXPECT_EQ(hud->count(), 0);
}

TEST(DisplayTree, RemoveAllGoesLastToFirstAndStageNotificationsFollowMembership) {
  auto root = std::make_shared<Clip>();
  Stage::SetRoot(root);
  auto c = Named("c");
  std::vector<std::string> log;
  auto k1 = Named("k1"), k2 = Named("k2");
  for (auto& k : {k1, k2}) {
    // The name is copied into the listener, while the log is shared by reference so that the order
    // across both objects shows.
    k->on(EventType::AddedToStage, [&log, n = k->name](Event&) { log.push_back("+" + n); });
    k->on(EventType::RemovedFromStage, [&log, n = k->name](Event&) { log.push_back("-" + n); });
  }
  c->add(k1);
  c->add(k2);
  EXPECT_TRUE(log.empty());  // c is not on the stage yet
  root->add(c);
  c->removeAll();
  // Putting c on the stage tells its children in their order, and removeAll() then takes them off
  // from the last to the first.
  EXPECT_EQ(log, (std::vector<std::string>{"+k1", "+k2", "-k2", "-k1"}));
  Stage::SetRoot(std::make_shared<Clip>());
}

TEST(DisplayTree, BoundsCoverVisibleContentInAnySpace) {
  auto page = Named("page");
  auto holder = Named("holder");
  holder->x = 100;
  holder->y = 50;
  holder->scaleX = 2;
  holder->add(Box(-10.5, -20, 21, 40, 0xFF0000));
  auto hidden = Box(500, 500, 10, 10, 0x00FF00);
  hidden->visible = false;
  holder->add(hidden);
  page->add(holder);

  // In its own space the holder's position and scale do not count, and the hidden box at 500, 500
  // adds nothing.
  const Rect own = holder->bounds(holder.get());
  EXPECT_DOUBLE_EQ(own.x, -10.5);
  EXPECT_DOUBLE_EQ(own.y, -20);
  EXPECT_DOUBLE_EQ(own.w, 21);
  EXPECT_DOUBLE_EQ(own.h, 40);
  // In the page's space the left edge is 100 + 2 * -10.5 = 79, the top is 50 - 20 = 30 and the
  // width is 2 * 21 = 42.
  const Rect inPage = holder->bounds(page.get());
  EXPECT_DOUBLE_EQ(inPage.x, 79);
  EXPECT_DOUBLE_EQ(inPage.y, 30);
  EXPECT_DOUBLE_EQ(inPage.w, 42);
  EXPECT_DOUBLE_EQ(holder->width(), 42);

  // Setting a width works through the scale: the content is 21 wide unscaled, so a width of 21
  // brings scaleX from 2 to 1.
  holder->setWidth(21);
  EXPECT_DOUBLE_EQ(holder->scaleX, 1);
  EXPECT_TRUE(Named("empty")->bounds(nullptr).empty());
}

TEST(DisplayTree, ColourTransformsAndAlphaConcatenateDownTheTree) {
  auto outer = Named("outer");
  auto inner = Named("inner");
  outer->colorTransform.rOff = -255;  // white -> cyan
  inner->colorTransform.gMul = 0.5;   // then half green
  inner->alpha = 0.5;
  outer->add(inner);
  inner->add(Box(0, 0, 4, 4, 0xFFFFFF));
  // An opaque black ground makes the half alpha readable: each channel ends at about half of its
  // transformed value.
  Bitmap bd(4, 4, false, 0xFF000000);
  // DrawPlaced applies the drawn object's own transform, so the red offset on "outer" counts; Draw
  // would leave it out.
  Renderer::DrawPlaced(bd, *outer, {}, {}, {0, 0, 4, 4});
  const ARGB p = Px(bd, 1, 1);
  EXPECT_NEAR(int((p >> 16) & 255), 0, 1);
  EXPECT_NEAR(int((p >> 8) & 255), 64, 2);  // 255 * 0.5, half covered
  EXPECT_NEAR(int(p & 255), 128, 2);        // 255, half covered
}

TEST(DisplayTree, ADrawIgnoresTheDrawnObjectsOwnTransformButNotItsChildren) {
  auto c = Named("c");
  c->x = 50;
  c->alpha = 0;
  c->visible = false;
  auto child = Box(0, 0, 2, 2, 0xFF0000);
  child->x = 1;
  c->add(child);
  Bitmap bd(4, 4, true, 0);
  // The child's x of 1 and the translation by 1, 1 put the box on columns 2-3 and rows 1-2. Had
  // c's own x, alpha or visibility counted, nothing would appear.
  Renderer::Draw(bd, *c, Matrix::Translate(1, 1));
  EXPECT_EQ(Px(bd, 1, 1), 0u);
  EXPECT_EQ(Px(bd, 2, 1), 0xFFFF0000u);
  EXPECT_EQ(Px(bd, 3, 2), 0xFFFF0000u);
}

TEST(DisplayTree, AMaskCutsDrawingAndBoundsToItsRectangle) {
  auto page = Named("page");
  auto grid = Named("grid");
  grid->add(Box(0, 0, 20, 20, 0xFF0000));
  auto mask = Box(5, 6, 4, 3, 0xFFFFFF);
  page->add(grid);
  page->add(mask);
  grid->setMask(mask);
  // Had the mask moved along with the grid, the painted rows would be 7 to 9 instead of 6 to 8.
  grid->y = 1;  // the mask stays where it is
  Bitmap bd(20, 20, true, 0);
  Renderer::DrawPlaced(bd, *page, {}, {}, {0, 0, 20, 20});
  int painted = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      if (Px(bd, x, y) != 0) {
        ++painted;
        EXPECT_EQ(Px(bd, x, y), 0xFFFF0000u) << x << "," << y;  // the mask itself is not drawn
        EXPECT_TRUE(x >= 5 && x < 9 && y >= 6 && y < 9) << x << "," << y;
      }
  // The loop only rejects pixels outside the mask; the count of 4 * 3 also proves that none inside
  // is missing.
  EXPECT_EQ(painted, 12);
  const Rect b = page->bounds(page.get());
  EXPECT_DOUBLE_EQ(b.x, 5);
  EXPECT_DOUBLE_EQ(b.w, 4);
  EXPECT_DOUBLE_EQ(b.h, 3);
}

TEST(DisplayTree, TheGreyFilterAppliesToTheWholeSubtree) {
  auto button = Named("button");
  button->add(Box(0, 0, 2, 2, 0xFF0000));
  auto green = Box(2, 0, 2, 2, 0x00FF00);
  button->add(green);
  // The filter is set on the parent alone, yet both boxes must come out grey, each with equal
  // channels weighted by its own colour.
  button->filter = ColorMatrix::Grey();
  Bitmap bd(4, 2, false, 0xFF000000);
  Renderer::DrawPlaced(bd, *button, {}, {}, {0, 0, 4, 2});
  const ARGB r = Px(bd, 0, 0), g = Px(bd, 3, 1);
  EXPECT_NEAR(int((r >> 16) & 255), 79, 1);  // 0.3086 * 255
  EXPECT_EQ((r >> 16) & 255, r & 255);
  EXPECT_NEAR(int((g >> 8) & 255), 155, 1);  // 0.6094 * 255
  EXPECT_EQ((g >> 16) & 255, (g >> 8) & 255);
}

TEST(DisplayTree, ABitmapNodeShowsLaterWritesToItsBitmap) {
  auto bmp = std::make_shared<Bitmap>(2, 2, false, 0xFF000000);
  auto node = std::make_shared<BitmapNode>(bmp);
  node->x = 1;
  auto c = Named("c");
  c->add(node);
  Bitmap bd(3, 2, false, 0xFF101010);
  // Written after the node was built. With the node at x 1, this pixel shows at 2, 1.
  bmp->setPixel32(1, 1, 0xFF00FF00);
  Renderer::Draw(bd, *c);
  EXPECT_EQ(Px(bd, 0, 0), 0xFF101010u);
  EXPECT_EQ(Px(bd, 1, 0), 0xFF000000u);
  EXPECT_EQ(Px(bd, 2, 1), 0xFF00FF00u);
}

TEST(DisplayTree, RotationAndScaleAreAboutTheRegistrationPoint) {
  auto c = Named("c");
  auto arm = Box(0, 0, 10, 1, 0xFFFFFF);
  arm->rotation = std::numbers::pi / 2;  // clockwise on screen: the arm points down
  arm->scaleX = 2;
  arm->x = 5;
  c->add(arm);
  // Scaling comes first and makes the arm 20 by 1. The quarter turn then maps x, y to -y, x, so
  // the box spans x from 5 - 1 = 4 to 5 and y from 0 to 20.
  const Rect b = arm->bounds(c.get());
  EXPECT_NEAR(b.x, 4, 1e-9);
  EXPECT_NEAR(b.y, 0, 1e-9);
  EXPECT_NEAR(b.w, 1, 1e-9);
  EXPECT_NEAR(b.h, 20, 1e-9);
}

}  // namespace
