/*
 * Holds the root clip, the input dispatch and the frame counter as one static state, and ties them
 * to the host's hooks. A tick raises the counter, walks the tree to advance clips, then sends
 * EnterFrame and ExitFrame; rendering is a separate hook.
 */
#include "platform/display/Stage.h"

#include "platform/display/Renderer.h"
#include "platform/host/Host.h"

namespace plat {

std::shared_ptr<Clip> Stage::root_;
EventDispatch Stage::dispatch_;
uint64_t Stage::frames_ = 0;

namespace {

void NotifyAdded(DisplayObject& obj) {
  Event e;
  e.type = EventType::AddedToStage;
  e.target = &obj;
  obj.fire(e, &obj);
  if (Container* c = obj.asContainer()) {
    // A copy, since listeners may change the child list while it is walked; it also keeps the
    // children alive.
    std::vector<ObjPtr> kids = c->children();
    for (auto& k : kids) NotifyAdded(*k);
  }
}

}  // namespace

const std::shared_ptr<Clip>& Stage::Root() {
  if (!root_) root_ = std::make_shared<Clip>();
  return root_;
}

void Stage::SetRoot(std::shared_ptr<Clip> root) {
  root_ = std::move(root);
  dispatch_.reset();
  if (root_) NotifyAdded(*root_);
}

void Stage::Connect(Host& host, std::function<void()> beforeFrame) {
  host.onInput = [](const InputEvent& e) { HandleInput(e); };
  host.onFrame = [before = std::move(beforeFrame)] {
    if (before) before();
    AdvanceFrame();
  };
  host.onRender = [](Bitmap& stage) { Render(stage); };
}

void Stage::HandleInput(const InputEvent& e) {
  // Holds the root for the whole call, as a handler may replace it through SetRoot.
  std::shared_ptr<Clip> keep = Root();
  const bool hand = dispatch_.overHandCursor();
  dispatch_.handle(e, *keep);
  if (dispatch_.overHandCursor() != hand)
    if (Host* host = Host::Current()) host->setHandCursor(dispatch_.overHandCursor());
}

void Stage::AdvanceTree(DisplayObject& obj) {
  // The counter is raised before the walk, so in frame 8 a clip with bornFrame() 8 stays on its
  // frame and first advances in frame 9.
  if (auto* clip = dynamic_cast<Clip*>(&obj); clip && clip->bornFrame() < frames_) clip->advance();
  Container* c = obj.asContainer();
  if (!c) return;
  // Frame scripts may change the children: walk by index, holding each one.
  for (int i = 0; i < c->count(); ++i) {
    ObjPtr child = c->at(i);
    if (child) AdvanceTree(*child);
  }
}

void Stage::AdvanceFrame() {
  ++frames_;
  std::shared_ptr<Clip> keep = Root();
  AdvanceTree(*keep);
  EventSource::DispatchFrame(EventType::EnterFrame);
  EventSource::DispatchFrame(EventType::ExitFrame);
}

void Stage::Render(Bitmap& target) {
  target.fillRect(target.rect(), 0xFF000000);
  std::shared_ptr<Clip> keep = Root();
  Renderer::DrawPlaced(target, *keep, {}, {}, {0, 0, double(target.width()), double(target.height())});
}

}  // namespace plat
