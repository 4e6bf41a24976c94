/*
 * Checks how XML text becomes settings: the attribute readers and their defaults, the tuning
 * variables, the combined level set and the lookup of embedded data. Some tests parse a literal
 * through Parse; others put their own text in place of a named embedded document with Override and
 * then run the ordinary loader, Vars::InitOnce or Game_Data_Manager::Load. The replaced texts and
 * the loaded lists are static and outlive a test, so the fixture has to put them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frame/EmbeddedDocument.h"
#include "frame/Game_Data_Manager.h"
#include "frame/Vars.h"
#include "frame/XmlHelper.h"
#include "platform/base/Embedded.h"

using namespace torvane;

namespace {

class Documents : public ::testing::Test {
 protected:
  // The overrides go first because InitOnce reads through them. The other way round, the next test
  // would start with the replaced variables, or the reload would throw on a broken text.
  void TearDown() override {
    plat::Embedded::ClearOverrides();
    Vars::InitOnce();
  }
};

// The returned node is only a handle into doc, so the caller owns the document and has to keep it
// alive while the node is used.
pugi::xml_node Parse(pugi::xml_document& doc, const char* text) {
  EmbeddedDocument::ParseText("fixture", text, doc);
  return doc.first_child();
}

TEST_F(Documents, AbsentAttributesTakeTheDefaultPresentOnesAreRead) {
  pugi::xml_document doc;
  pugi::xml_node n = Parse(doc, R"(<e empty="" n=" 15" bad="15px" t="TrUe" one="1" f="1.9" m="-1.9"/>)");
  // An attribute that is present but empty counts as given, so the default is not used. The
  // optional form keeps the same distinction between nullopt and an empty string.
  EXPECT_EQ(XmlHelper::GetAttrString(n.attribute("empty"), "dflt"), "");
  EXPECT_EQ(XmlHelper::GetAttrString(n.attribute("none"), "dflt"), "dflt");
  EXPECT_EQ(XmlHelper::GetAttrStringOpt(n.attribute("none")), std::nullopt);
  EXPECT_EQ(XmlHelper::GetAttrStringOpt(n.attribute("empty")), "");

  // A leading space is accepted and an empty text is 0, not the default 9. Trailing letters spoil
  // the whole number: 15px gives NaN, not 15.
  EXPECT_EQ(XmlHelper::GetAttrNumber(n.attribute("n")), 15);
  EXPECT_EQ(XmlHelper::GetAttrNumber(n.attribute("empty"), 9), 0);
  EXPECT_TRUE(std::isnan(XmlHelper::GetAttrNumber(n.attribute("bad"))));
  EXPECT_EQ(XmlHelper::GetAttrNumber(n.attribute("none"), 9), 9);

  // Fractions are cut towards zero, so -1.9 gives -1 where rounding down would give -2. Text that
  // is no number gives 0.
  EXPECT_EQ(XmlHelper::GetAttrInt(n.attribute("f")), 1);
  EXPECT_EQ(XmlHelper::GetAttrInt(n.attribute("m")), -1);
  EXPECT_EQ(XmlHelper::GetAttrInt(n.attribute("t")), 0);
  EXPECT_EQ(XmlHelper::GetAttrInt(n.attribute("none"), -1), -1);
  EXPECT_EQ(XmlHelper::GetAttrInt(2.7), 2);

  // The word true is matched in any mix of capitals, while 1 reads as false. The default true does
  // not help there, because the attribute is present.
  EXPECT_TRUE(XmlHelper::GetAttrBoolean(n.attribute("t")));
  EXPECT_FALSE(XmlHelper::GetAttrBoolean(n.attribute("one"), true));
  EXPECT_FALSE(XmlHelper::GetAttrBoolean(n.attribute("empty"), true));
  EXPECT_TRUE(XmlHelper::GetAttrBoolean(n.attribute("none"), true));
}

TEST_F(Documents, ChildAttributesCountMissingChildrenAsAbsent) {
  pugi::xml_document doc;
  pugi::xml_node n = Parse(doc, R"(<achievement><pass func="f" params=""/></achievement>)");
  EXPECT_EQ(XmlHelper::GetAttrString(XmlHelper::ChildAttr(n, "pass", "func")), "f");
  EXPECT_EQ(XmlHelper::GetAttrString(XmlHelper::ChildAttr(n, "pass", "params"), "x"), "");
  // The element has no test child. ChildAttr then gives an absent attribute, so one default covers
  // a missing child and a missing attribute, with no check in the caller.
  EXPECT_EQ(XmlHelper::GetAttrString(XmlHelper::ChildAttr(n, "test", "func"), "x"), "x");
}

// Reads the embedded document itself, without an override. Adding, removing or reordering
// variables there means changing these numbers too.
TEST_F(Documents, ShippedTuningVariables) {
  Vars::InitOnce();
  ASSERT_EQ(Vars::list.size(), 12u);
  EXPECT_EQ(Vars::list.front().name, "spin_maxforce");
  EXPECT_EQ(Vars::list.back().name, "test3");
  EXPECT_EQ(Vars::GetVarAsNumber("col_maxd"), 130);
  EXPECT_EQ(Vars::GetVarAsNumber("spin_returnvel"), 0.25);
  EXPECT_EQ(Vars::GetVarAsString("test2"), "sdsdd");
  EXPECT_EQ(Vars::GetVarAsInt("test3"), 4);
  EXPECT_EQ(Vars::GetVar("Col_maxd"), nullptr);  // names compare exactly
}

TEST_F(Documents, FirstOfTwoVariablesWinsAndMissingValueReadsZero) {
  plat::Embedded::Override("data/Vars_class_vars.xml", R"(<data>
      <variable name="x" value="1"/><variable name="x" value="2"/>
      <variable name="novalue" type="number"/><other name="x" value="3"/></data>)");
  Vars::InitOnce();
  // Both entries named x are kept and the element called other is skipped, which makes 3. The
  // lookup stops at the first match, so x reads 1.
  EXPECT_EQ(Vars::list.size(), 3u);
  EXPECT_EQ(Vars::GetVarAsNumber("x"), 1);
  // Declaring the type as number does not supply a value: the text stays empty and reads as 0.
  EXPECT_EQ(Vars::GetVarAsNumber("novalue"), 0);
  EXPECT_EQ(Vars::GetVar("novalue")->valueString, "");
}

TEST_F(Documents, BrokenDocumentNamesItselfAndTheLine) {
  plat::Embedded::Override("data/Vars_class_vars.xml", "<data>\n<variable name=\"a\"\n</data>");
  try {
    Vars::InitOnce();
    FAIL() << "expected a DocumentError";
  } catch (const DocumentError& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("Vars_class_vars"), std::string::npos) << m;
    EXPECT_NE(m.find("line 3"), std::string::npos) << m;
  }
  // Overriding with nullopt does not bring the embedded text back. The load fails with the same
  // error type as for a broken document.
  plat::Embedded::Override("data/Vars_class_vars.xml", std::nullopt);
  EXPECT_THROW(Vars::InitOnce(), DocumentError);
}

TEST_F(Documents, LevelSetIsTaggedAndAssembledInOrder) {
  plat::Embedded::Override("data/Game_Data_ext_level.xml", R"(<data><level name="f1"/></data>)");
  // This level brings its own creator, x, and the result below shows brelim: the tag depends on
  // the source document and overwrites what the level says.
  plat::Embedded::Override("data/Game_Data_ext_level2.xml", R"(<data><level name="b1" creator="x"/></data>)");
  plat::Embedded::Override("data/Game_Data_level1.xml",
                           R"(<data><level name="o1"/><level name="o2"/></data>)");
  // Both constants blocks go into one map and a later duplicate wins, so k ends as 2. That is the
  // opposite of the variables, where the first wins. The gameconstants go into a map of their own.
  plat::Embedded::Override("data/Game_Data_object1.xml", R"(<data>
      <constants><constant name="test" value="0"/><constant name="k" value="1"/></constants>
      <constants><constant name="k" value="2"/></constants>
      <gameconstants><constant name="g" value="3"/></gameconstants></data>)");
  int calls = 0;
  Game_Data_Manager::Load([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  std::vector<std::pair<std::string, std::string>> levels;
  for (pugi::xml_node l : Game_Data_Manager::levelsXml.first_child().children("level")) {
    levels.emplace_back(l.attribute("name").value(), l.attribute("creator").value());
  }
  // The order is that of the documents, ext_level, ext_level2, then level1, and within one
  // document that of its elements.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"f1", "final"}, {"b1", "brelim"}, {"o1", "oxa"}, {"o2", "oxa"}};
  EXPECT_EQ(levels, expected);
  EXPECT_EQ(Game_Data_Manager::constants.at("test"), "0");
  EXPECT_EQ(Game_Data_Manager::constants.at("k"), "2");
  EXPECT_EQ(Game_Data_Manager::gameconstants.at("g"), "3");
}

TEST_F(Documents, EmbeddedLookupGivesBytesOrNone) {
  EXPECT_TRUE(plat::Embedded::Has("data/Vars_class_vars.xml"));
  EXPECT_FALSE(plat::Embedded::Find("data/nothing.xml").has_value());
  // List takes a prefix and returns full names, prefix included, which can be passed straight to
  // Find.
  auto names = plat::Embedded::List("data/");
  EXPECT_NE(std::find(names.begin(), names.end(), "data/Game_Data_object1.xml"), names.end());
}

}  // namespace
