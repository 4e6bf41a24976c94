/*
 * Checks the text form of item parameters, name=value pairs joined by commas, and the registry
 * that supplies their defaults. An ObjParameters list holds named entries, each with a current
 * value and the default it was made with, and reads and writes them as text, numbers or booleans.
 * When an entry is made without a value, the list asks the installed ObjectParameters, or one
 * passed in, for the default. The fixture installs a small registry, and the last tests use
 * registries of their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frame/EmbeddedDocument.h"
#include "items/ObjParameters.h"
#include "items/ObjectParameters.h"

using namespace torvane;

namespace {

// A registry with a few known defaults, installed for the test's lifetime.
class ParameterLists : public ::testing::Test {
 protected:
  ObjectParameters registry;
  void SetUp() override {
    registry.AddParam("width_width", "number", std::string("600"), std::nullopt);
    registry.AddParam("width_changeDist", "number", std::string("100"), std::nullopt);
    // No default is given here, so the first listed value, none, becomes the default.
    registry.AddParam("bb_side", "list", std::nullopt, std::string("none,left,right"));
    ObjectParameters::Install(&registry);
  }
  // The static pointer must be cleared before the registry member it points to is destroyed.
  void TearDown() override { ObjectParameters::Install(nullptr); }

  // Keeps list order and repeated names, which a comparison by lookup would hide.
  static std::vector<std::string> Names(const ObjParameters& p) {
    std::vector<std::string> out;
    for (const ObjParameter& e : p.list) out.push_back(e.name);
    return out;
  }
};

TEST_F(ParameterLists, AddWithoutValueTakesTheRegistryDefaultOrEmpty) {
  ObjParameters p;
  p.Add("width_width");
  p.Add("unknown_key");
  // A value given here also becomes the entry's default, so SetAllDefaults would return to left
  // and not to the registry's none.
  p.Add("bb_side", std::string("left"));
  ASSERT_EQ(p.list.size(), 3u);
  EXPECT_EQ(p.list[0].value, "600");
  EXPECT_EQ(p.list[0].defaultValue, "600");
  EXPECT_EQ(p.list[1].value, "");
  EXPECT_EQ(p.list[1].defaultValue, "");
  EXPECT_EQ(p.list[2].value, "left");
  EXPECT_EQ(p.list[2].defaultValue, "left");
}

TEST_F(ParameterLists, WithoutAnInstalledRegistryNothingIsRegistered) {
  ObjectParameters::Install(nullptr);
  ObjParameters p;
  p.Add("width_width");
  // With no registry the entry is still added, just with an empty value.
  EXPECT_EQ(p.GetValueString("width_width"), "");
  // An explicit registry still serves.
  p.Add("width_changeDist", std::nullopt, &registry);
  EXPECT_EQ(p.GetValueNumber("width_changeDist"), 100);
}

TEST_F(ParameterLists, AddParamFirstRegistrationWinsAndDefaultsFromValues) {
  // A second registration of a name is ignored as a whole: type, default and value list all stay
  // as they were.
  registry.AddParam("width_width", "string", std::string("5"), std::string("a,b"));
  const ObjParam* w = registry.GetObjectParamByName("width_width");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->type, "number");
  EXPECT_EQ(w->defaultValue, "600");
  EXPECT_TRUE(w->valueList.empty());

  EXPECT_EQ(registry.GetDefaultValue("bb_side"), "none");
  EXPECT_EQ(registry.GetObjectParamByName("bb_side")->valueList,
            (std::vector<std::string>{"none", "left", "right"}));
  // An empty values text yields no values, so there is no first one to take as the default.
  registry.AddParam("no_values", "list", std::nullopt, std::string(""));
  EXPECT_EQ(registry.GetDefaultValue("no_values"), "");
  EXPECT_EQ(registry.GetDefaultValue("not_registered"), "");
  EXPECT_EQ(registry.GetObjectParamByName("not_registered"), nullptr);
}

TEST_F(ParameterLists, AWidthBlockReadsItsTextAndWritesItBack) {
  ObjParameters p;
  p.Add("width_width");
  p.Add("width_changeDist");
  p.ValuesFromString("width_width=600,width_changeDist=100");
  EXPECT_EQ(p.GetValueNumber("width_width"), 600);
  EXPECT_EQ(p.GetValueNumber("width_changeDist"), 100);
  EXPECT_EQ(p.ToString(), "width_width=600,width_changeDist=100");
}

TEST_F(ParameterLists, ValuesFromStringTakesFirstOccurrenceAndIgnoresUnknownNames) {
  ObjParameters p;
  p.Add("width_width");
  p.Add("bb_side");
  // The list decides which names count: other is dropped, and width_width takes 10, the first of
  // its two values.
  p.ValuesFromString("width_width=10,other=3,width_width=20");
  EXPECT_EQ(p.GetValueNumber("width_width"), 10);
  EXPECT_EQ(p.GetValueString("bb_side"), "none");  // not named: keeps its value
  EXPECT_EQ(Names(p), (std::vector<std::string>{"width_width", "bb_side"}));
  // Keeping the default apart from the value is what lets SetAllDefaults undo a read like this
  // one.
  EXPECT_EQ(p.list[0].defaultValue, "600");  // defaults untouched
}

TEST_F(ParameterLists, APairWithoutEqualsLeavesNoValue) {
  ObjParameters p;
  p.Add("width_width");
  // A name without an equals sign stores no value at all, which differs from the empty text
  // returned for a name that is not in the list. Typed reads turn it into 0 or false.
  p.ValuesFromString("width_width");
  EXPECT_EQ(p.GetValueString("width_width"), std::nullopt);
  EXPECT_EQ(p.GetValueNumber("width_width"), 0);
  EXPECT_EQ(p.GetValueInt("width_width"), 0);
  EXPECT_FALSE(p.GetValueBoolean("width_width"));
  // Written back as the name alone, which reads back the same way.
  EXPECT_EQ(p.ToString(), "width_width");
}

TEST_F(ParameterLists, CreateAllFromStringKeepsRepeatsAndTakesDefaultsForBarePairs) {
  ObjParameters p;
  p.Add("editor_layer", std::string("1"));
  // Unlike ValuesFromString, this throws the old entries away and makes one per pair, repeats
  // included. A bare name takes the registry default here instead of losing its value.
  p.CreateAllFromString("a=1,b=2,a=3,width_width");
  EXPECT_EQ(Names(p), (std::vector<std::string>{"a", "b", "a", "width_width"}));
  EXPECT_EQ(p.GetValueString("a"), "1");
  EXPECT_EQ(p.GetValueString("width_width"), "600");
  EXPECT_EQ(p.GetValueString("editor_layer"), "");  // the constructor's entry is gone
  // A write reaches both entries named a, while a read returns the first.
  p.SetValueString("a", std::string("9"));
  EXPECT_EQ(p.ToString(), "a=9,b=2,a=9,width_width=600");
}

TEST_F(ParameterLists, CreateAllFromStringEdgeTexts) {
  ObjParameters p;
  p.CreateAllFromString("");
  EXPECT_TRUE(p.list.empty());
  EXPECT_EQ(p.ToString(), "");
  // The comma at the end starts another pair, so an entry with an empty name and value follows.
  // Wholly empty text, as above, makes no entry.
  p.CreateAllFromString("a=1,");
  ASSERT_EQ(p.list.size(), 2u);
  EXPECT_EQ(p.list[1].name, "");
  EXPECT_EQ(p.list[1].value, "");
}

TEST_F(ParameterLists, TextFormRoundTrips) {
  ObjParameters p;
  p.CreateAllFromString("edge_side=both,edge_type=edge_grass,edge_splash=splash_none,x=-3.5");
  ObjParameters q;
  q.CreateAllFromString(p.ToString());
  // Names are compared as well as text, so a difference in how the pairs are split would also
  // show.
  EXPECT_EQ(Names(q), Names(p));
  EXPECT_EQ(q.ToString(), p.ToString());
}

TEST_F(ParameterLists, TypedReadsOfMissingAndBadValues) {
  ObjParameters p;
  p.CreateAllFromString("letters=abc,half=2.5,neg=-2.9,t=true");
  EXPECT_EQ(p.GetValueNumber("missing"), 0);
  EXPECT_EQ(p.GetValueString("missing"), "");
  EXPECT_FALSE(p.GetValueBoolean("missing"));
  // Text that is no number reads as NaN, while a missing name reads as 0. The whole-number read
  // turns the same text into 0.
  EXPECT_TRUE(std::isnan(p.GetValueNumber("letters")));
  EXPECT_EQ(p.GetValueInt("letters"), 0);
  EXPECT_EQ(p.GetValueInt("half"), 2);
  // Cutting goes towards zero: -2.9 gives -2, where rounding down would give -3.
  EXPECT_EQ(p.GetValueInt("neg"), -2);
  EXPECT_TRUE(p.GetValueBoolean("t"));
}

TEST_F(ParameterLists, BooleanIsTrueOnlyForExactlyTrue) {
  // The match is exact and case matters, so 1 and yes also read as false.
  const std::pair<const char*, bool> cases[] = {{"true", true}, {"True", false}, {"TRUE", false},
                                                {"1", false},   {"", false},     {"yes", false}};
  for (const auto& [text, expected] : cases) {
    ObjParameters p;
    p.Add("f", std::string(text));
    EXPECT_EQ(p.GetValueBoolean("f"), expected) << text;
  }
}

TEST_F(ParameterLists, TypedWritesStoreTheirShortestText) {
  ObjParameters p;
  // The entry has to exist first, because the Set calls do not create one.
  p.Add("n", std::string("x"));
  // The text is the shortest that reads back as the same double, so 0.1 + 0.2 needs 17 digits
  // while 0.5 needs one. Negative zero is written as 0, which still compares equal to it.
  const std::pair<double, const char*> numbers[] = {
      {0.5, "0.5"}, {3, "3"}, {-0.0, "0"}, {1e-7, "1e-07"}, {0.1 + 0.2, "0.30000000000000004"}};
  for (const auto& [v, text] : numbers) {
    p.SetValueNumber("n", v);
    EXPECT_EQ(p.GetValueString("n"), text);
    EXPECT_EQ(p.GetValueNumber("n"), v);  // reads back the same number
  }
  p.SetValueInt("n", -3);
  EXPECT_EQ(p.GetValueString("n"), "-3");
  p.SetValueBoolean("n", true);
  EXPECT_EQ(p.GetValueString("n"), "true");
  p.SetValueBoolean("n", false);
  EXPECT_EQ(p.GetValueString("n"), "false");
}

TEST_F(ParameterLists, WritesToAnUnknownNameAddNothing) {
  ObjParameters p;
  p.SetValueString("nothing", std::string("1"));
  p.SetValueNumber("nothing", 1);
  EXPECT_TRUE(p.list.empty());
  // Any index outside the list gives null, negative ones included.
  EXPECT_EQ(p.GetByIndex(0), nullptr);
  EXPECT_EQ(p.GetByIndex(-1), nullptr);
}

TEST_F(ParameterLists, SetAllDefaultsRestoresTheMadeValuesNotTheTrackValues) {
  ObjParameters p;
  p.Add("width_width");
  p.Add("bb_side");
  p.ValuesFromString("width_width=250,bb_side=left");
  // Each entry goes back to its own stored default: 250 returns to 600 and left to none.
  p.SetAllDefaults();
  EXPECT_EQ(p.ToString(), "width_width=600,bb_side=none");
}

TEST_F(ParameterLists, CloneIsASeparateCopy) {
  ObjParameters p;
  p.Add("width_width");
  ObjParameters c = p.Clone();
  c.SetValueNumber("width_width", 1);
  EXPECT_EQ(p.GetValueNumber("width_width"), 600);
  ASSERT_NE(c.GetByIndex(0), nullptr);
  // The defaults are copied along with the values, so SetAllDefaults works on the clone too.
  EXPECT_EQ(c.GetByIndex(0)->defaultValue, "600");
}

TEST(ParameterRegistry, LoadsEveryObjparamInOrderWithAbsentAttributesEmpty) {
  pugi::xml_document doc;
  EmbeddedDocument::ParseText("fixture", R"(<data>
      <objparam name="a" type="list" default="x" values="x,y,z"/>
      <physobj name="not a param"/>
      <objparam name="b"/>
      <objparam name="a" default="second"/>
      <objparam/>
    </data>)",
                              doc);
  ObjectParameters r;
  r.AddParam("dropped", "number", std::string("1"), std::nullopt);
  // Loading replaces what was registered before, so dropped disappears. It takes the objparam
  // children in document order and skips other elements such as physobj.
  r.LoadObjectParams(doc.document_element());
  // The repeated a and the element without a name are kept, so the list has 4 entries. AddParam,
  // by contrast, ignores a name it already has.
  ASSERT_EQ(r.objparamList.size(), 4u);
  EXPECT_EQ(r.objparamList[0].valueList, (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(r.objparamList[1].type, "");
  EXPECT_EQ(r.objparamList[1].defaultValue, "");
  EXPECT_TRUE(r.objparamList[1].valueList.empty());
  EXPECT_EQ(r.GetDefaultValue("a"), "x");  // the first of a repeated name
  EXPECT_EQ(r.objparamList[3].name, "");
  EXPECT_EQ(r.GetObjectParamByName("dropped"), nullptr);
}

TEST(ParameterRegistry, ParamStringUsesDefaultsForEmptyValues) {
  ObjectParameters r;
  r.AddParam("a", "number", std::string("7"), std::nullopt);
  // Names and values are paired by position. The empty value of a becomes its default 7, and c,
  // which is not registered, stays empty.
  EXPECT_EQ(r.GetObjParamString({"a", "b", "c"}, {"", "2", ""}), "a=7,b=2,c=");
}

TEST(ParameterRegistry, ValuesTextReplacesOnlyWhenGiven) {
  ObjParam p;
  p.AddValuesString(std::string_view("a,b"));
  p.AddValuesString(std::nullopt);
  // Empty text counts as not given, so it cannot be used to clear the list.
  p.AddValuesString(std::string_view(""));
  EXPECT_EQ(p.valueList, (std::vector<std::string>{"a", "b"}));
  p.AddValuesString(std::string_view("c,,d"));
  // An empty piece between two commas is kept as a value of its own.
  EXPECT_EQ(p.valueList, (std::vector<std::string>{"c", "", "d"}));
}

}  // namespace
