/*
 * Feeds JSON layouts to the static LayoutLoader, from files and from strings, and checks the
 * widget tree, the error text or the parse count that comes back. The loader's resolver, hooks and
 * cache, and the FileUtils singleton, are shared by the whole process, so the fixtures set them up
 * before a test and clear them afterwards. Lookup tests place patch files in a temporary writable
 * folder and tell them from the shipped layout by the root's name. Malformed input is tested from
 * strings, with no folder set up. The hook tests load the same text with and without a hook and
 * compare the two trees.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

using namespace engine;
using namespace engine::ui;
namespace fs = std::filesystem;

namespace {

// Base fixture for tests that read the shipped sample layout. PatchedLayout and LayoutHooks extend
// it and call its SetUp and TearDown from their own overrides.
class LayoutLoaderTest : public ::testing::Test {
protected:
    // No patch of the machine's own writable folder may stand in for the shipped layouts.
    void SetUp() override {
        LayoutLoader::setResolver(nullptr);
        // The process id gives this run its own folder name, and nothing here creates the folder,
        // so a lookup in it finds no file.
        FileUtils::instance().setWritablePath(fs::temp_directory_path() /
                                              ("hg_ui_no_patch_" + std::to_string(::getpid())));
    }
    void TearDown() override {
        LayoutLoader::setResolver(nullptr);
        // The singleton outlives the fixture, so the path set in SetUp has to be dropped before
        // another test uses it.
        FileUtils::instance().reset();
    }
};

TEST_F(LayoutLoaderTest, BuildsTheSampleTreeWithTypesAndFields) {
    LayoutResult r = LayoutLoader::loadFile("test/sample_panel.json");
    // A result converts to bool. The assertion ends the test on failure, so root is not
    // dereferenced below when the load gave none, and the loader's own message is printed.
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.root->getName(), "root");
    EXPECT_EQ(r.root->getContentSize(), Size(1136, 768));

    auto* btn = findWidgetAs<Button>(r.root.get(), "btn");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->getContentSize(), Size(120, 48));
    EXPECT_EQ(btn->getTitleText(), "OK");
    EXPECT_EQ(btn->getRendererNormal()->file(), "btn_normal.png");
    // One button mixes both kinds of picture source: its normal picture comes from a Plist and its
    // disabled one from a Local file, so the kind is kept per picture.
    EXPECT_EQ(btn->getRendererNormal()->resType(), TextureResType::Plist);
    EXPECT_EQ(btn->getRendererDisabled()->resType(), TextureResType::Local);

    auto* list = findWidgetAs<ListView>(r.root.get(), "list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItemsMargin(), 4);

    auto* box = findWidgetAs<EditBox>(r.root.get(), "name_input");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMaxLength(), 16);
    EXPECT_EQ(box->getReturnType(), EditBox::KeyboardReturnType::Done);
}

TEST_F(LayoutLoaderTest, LookupIsScopedDepthFirstAndByteExact) {
    WidgetPtr root = LayoutLoader::load("test/sample_panel.json");
    ASSERT_TRUE(root);
    Node* left = findWidget(root.get(), "left");
    Node* right = findWidget(root.get(), "right");
    ASSERT_TRUE(left && right);

    // "text" repeats across branches: the first depth-first match, or the one in the given subtree.
    auto* first = findWidgetAs<Text>(root.get(), "text");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getString(), "Left");
    EXPECT_EQ(findWidgetAs<Text>(right, "text")->getString(), "Right");
    // This compares node addresses, so the path must lead to the very node that the search scoped
    // to "right" finds, not merely to one with the same text.
    EXPECT_EQ(findWidgetByPath(root.get(), "right/text"), findWidget(right, "text"));

    // The trailing blank is part of the name.
    EXPECT_NE(findWidget(root.get(), "accout_lbl "), nullptr);
    EXPECT_EQ(findWidget(root.get(), "accout_lbl"), nullptr);
    // The label is in the tree but not under "left", so a search must not climb out of the subtree
    // it was given.
    EXPECT_EQ(findWidget(left, "accout_lbl "), nullptr);

    EXPECT_EQ(findChildByTag(root.get(), 7), left);
    EXPECT_EQ(findChildByTag(root.get(), 8), right);
    // Tag 8 belongs to "right", which lies outside "left", so the tag search is scoped as well.
    EXPECT_EQ(findChildByTag(left, 8), nullptr);
}

TEST_F(LayoutLoaderTest, RequiredNamesReportWhatIsMissing) {
    WidgetPtr root = LayoutLoader::load("test/sample_panel.json");
    ASSERT_TRUE(root);
    EXPECT_TRUE(missingWidgets(root.get(), {"btn", "list", "accout_lbl ", "bar"}).empty());
    // "btn" and "row" exist and drop out. The names left over keep the order in which they were
    // asked for, and "accout_lbl" without its blank counts as missing.
    EXPECT_EQ(missingWidgets(root.get(), {"btn", "close", "accout_lbl", "row"}),
              (std::vector<std::string>{"close", "accout_lbl"}));
}

// One malformed input: what becomes the test's name, and text is the layout handed to the loader.
struct BadLayout {
    const char* what;
    const char* text;
    const char* expect;  // the place the error must name
};

// Derives straight from TestWithParam, because loading from a string needs neither the resolver
// nor the writable folder that LayoutLoaderTest prepares.
class MalformedLayoutTest : public ::testing::TestWithParam<BadLayout> {};

TEST_P(MalformedLayoutTest, GivesAnErrorNamingSourceAndPlace) {
    LayoutResult r = LayoutLoader::loadString(GetParam().text, "bad.json");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.root, nullptr);
    // The second argument of loadString is only a label for messages; no file of that name is
    // opened, yet the error has to carry it.
    EXPECT_NE(r.error.find("bad.json"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(GetParam().expect), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedLayoutTest,
    ::testing::Values(
        BadLayout{"truncated", "{\n  \"type\": \"Layout\",\n  \"children\": [\n", "line 4"},
        BadLayout{"not json", "<layout/>", "line 1, column 1"},
        BadLayout{"not an object", "[1, 2]", "root: expected a widget object"},
        BadLayout{"no type", "{\"name\": \"a\"}", "root.type: missing"},
        BadLayout{"unknown type", "{\"type\": \"Gizmo\"}", "unknown widget type \"Gizmo\""},
        BadLayout{"size of wrong shape",
                  "{\"type\": \"Layout\", \"children\": [{\"type\": \"Button\", \"name\": \"ok\", \"size\": 5}]}",
                  "root.children[0](\"ok\").size: expected 2 numbers"},
        BadLayout{"opacity out of range", "{\"type\": \"Widget\", \"opacity\": 300}", "root.opacity: out of range"},
        BadLayout{"bad colour", "{\"type\": \"Layout\", \"backgroundColor\": \"red\"}", "root.backgroundColor"},
        BadLayout{"unknown field", "{\"type\": \"Text\", \"txet\": \"hi\"}", "root.txet: unknown field"},
        BadLayout{"field of another type", "{\"type\": \"Text\", \"normal\": \"a.png\"}", "root.normal: unknown field"},
        BadLayout{"bad picture", "{\"type\": \"ImageView\", \"image\": {\"sheet\": \"x\"}}", "root.image"},
        BadLayout{"children not a list", "{\"type\": \"Layout\", \"children\": {}}", "root.children"},
        BadLayout{"bad choice", "{\"type\": \"ListView\", \"direction\": \"both\"}", "root.direction: expected one of"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, and the
        // names must be unique. "size of wrong shape" becomes "size_of_wrong_shape".
        std::string n = info.param.what;
        for (auto& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(LayoutLoaderTest, MissingFileIsAnErrorNamingTheFile) {
    LayoutResult r = LayoutLoader::loadFile("test/no_such_layout.json");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("test/no_such_layout.json"), std::string::npos) << r.error;
    // load has no place for a message, so a failure shows only as a null pointer; loadFile is the
    // call that tells why.
    EXPECT_EQ(LayoutLoader::load("test/no_such_layout.json"), nullptr);
}

// A writable folder of the test's own, with the search folders the client's boot adds, so the
// layout lookup is seen exactly as the client sees it.
class PatchedLayout : public LayoutLoaderTest {
protected:
    // The process id separates parallel runs and the test name separates tests within one run.
    // GoogleTest sets the current test before it constructs the fixture, so the name is available
    // in this initializer. A parameterized test's name contains a slash, which makes the folder
    // nested.
    fs::path writable = fs::temp_directory_path() /
                        ("hg_ui_patch_" + std::to_string(::getpid()) + "_" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        LayoutLoaderTest::SetUp();
        // Clears what an interrupted run with the same process id may have left; a stale patch
        // would otherwise be picked up.
        fs::remove_all(writable);
        auto& files = FileUtils::instance();
        // The base SetUp has already set a writable path, so start again from a plain state before
        // adding this fixture's folders.
        files.reset();
        files.setWritablePath(writable);
        files.addResolutionFolder("src");
        files.addResolutionFolder("res");
        files.addSearchPath("res/");
        // Parse counts are checked as absolute numbers, so entries and counts from earlier tests
        // must be gone before the first load.
        LayoutLoader::clearCache();
    }
    void TearDown() override {
        FileUtils::instance().reset();
        // Layouts read from this test's patches must not be served to later tests once the folder
        // is deleted.
        LayoutLoader::clearCache();
        fs::remove_all(writable);
        LayoutLoaderTest::TearDown();
    }
    // Writes text to a path below the writable folder, making the folders on the way. A second
    // call for the same path replaces the content.
    void patch(const std::string& relative, const std::string& text) {
        fs::create_directories((writable / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next load.
        std::ofstream(writable / relative) << text;
    }
    // The root is named "patched" where the shipped sample says "root", so the name alone shows
    // which file was read.
    static constexpr const char* kPatched =
        R"({"type": "Layout", "name": "patched", "children": [{"type": "Button", "name": "btn"}]})";
};

// A candidate location for a patch and whether the loader should take it.
struct PatchPlace {
    const char* relative;  // below the writable folder
    bool wins;
};

// PatchedLayout already brings in testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class PatchPlaces : public PatchedLayout, public ::testing::WithParamInterface<PatchPlace> {};

TEST_P(PatchPlaces, OnlyTheDocumentedPlaceIsHonoured) {
    patch(GetParam().relative, kPatched);
    // Both spellings of the name screens use reach the same file.
    for (const char* name : {"test/sample_panel.json", "layout/test/sample_panel.json"}) {
        LayoutResult r = LayoutLoader::loadFile(name);
        ASSERT_TRUE(r) << r.error;
        // Loading succeeds in both cases, because the shipped file answers when the patch is
        // ignored. Only the name separates the two outcomes.
        EXPECT_EQ(r.root->getName(), GetParam().wins ? "patched" : "root") << name;
        if (GetParam().wins) {
            EXPECT_EQ(fs::path(r.path), writable / GetParam().relative);
        }
    }
}

// Just the first place wins. The others lack the res folder, the layout folder or both, or sit
// under src, which is a search folder too but not one for layouts.
INSTANTIATE_TEST_SUITE_P(Places, PatchPlaces,
                         ::testing::Values(PatchPlace{"res/layout/test/sample_panel.json", true},
                                           PatchPlace{"res/test/sample_panel.json", false},
                                           PatchPlace{"layout/test/sample_panel.json", false},
                                           PatchPlace{"test/sample_panel.json", false},
                                           PatchPlace{"src/layout/test/sample_panel.json", false}),
                         [](const auto& info) {
                             // Slashes and dots are not allowed in a test name:
                             // "res/test/sample_panel.json" becomes "res_test_sample_panel_json".
                             std::string n = info.param.relative;
                             for (auto& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST_F(PatchedLayout, ABrokenPatchFallsBackToTheShippedFileAndAGoneOneToo) {
    patch("res/layout/test/sample_panel.json", "{ not json");
    LayoutResult r = LayoutLoader::loadFile("test/sample_panel.json");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.root->getName(), "root");

    // A patch of a layout the game does not ship has nothing to fall back to.
    patch("res/layout/test/only_patched.json", "{ not json");
    LayoutResult only = LayoutLoader::loadFile("test/only_patched.json");
    EXPECT_FALSE(only);
    // The message must be about the JSON and not about a missing file, since the patch was found
    // but could not be read.
    EXPECT_NE(only.error.find("malformed JSON"), std::string::npos) << only.error;
}

TEST_F(PatchedLayout, AFileIsParsedOnceUntilItChanges) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(LayoutLoader::loadFile("test/sample_panel.json"));
    // Five loads of an unchanged file cost one parse.
    EXPECT_EQ(LayoutLoader::parseCount(), 1u);
    // Each load still builds its own widgets.
    EXPECT_NE(LayoutLoader::load("test/sample_panel.json"), LayoutLoader::load("test/sample_panel.json"));

    // A patch arriving mid-run is read at once...
    patch("res/layout/test/sample_panel.json", kPatched);
    EXPECT_EQ(LayoutLoader::loadFile("test/sample_panel.json").root->getName(), "patched");
    // The patch is a different file from the cached shipped one, so it costs a second parse.
    EXPECT_EQ(LayoutLoader::parseCount(), 2u);
    // ...and so is a later patch that rewrites it.
    patch("res/layout/test/sample_panel.json", R"({"type": "Layout", "name": "patched again"})");
    EXPECT_EQ(LayoutLoader::loadFile("test/sample_panel.json").root->getName(), "patched again");
    EXPECT_EQ(LayoutLoader::parseCount(), 3u);

    // A malformed file is remembered as malformed, not re-read on every load.
    patch("res/layout/test/bad.json", "{ not json");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(LayoutLoader::loadFile("test/bad.json"));
    // One parse for the shipped file, two for the versions of the patch and one for the malformed
    // file, whose three loads share it: 1 + 2 + 1 = 4.
    EXPECT_EQ(LayoutLoader::parseCount(), 4u);
}

// Every type a layout may name builds that class (TextField is an EditBox, ListView a
// ScrollView: a row must not be taken for its base's), with its own fields accepted.
TEST_F(LayoutLoaderTest, EachTypeBuildsItsOwnClass) {
    // Pairs the type written in a layout with the class name expected. "Panel" is the one entry
    // where they differ: it builds a Layout.
    const std::pair<const char*, const char*> types[] = {
        {"Widget", "Widget"},       {"Layout", "Layout"},         {"Panel", "Layout"},
        {"Button", "Button"},       {"CheckBox", "CheckBox"},     {"ImageView", "ImageView"},
        {"Text", "Text"},           {"TextBMFont", "TextBMFont"}, {"TextAtlas", "TextAtlas"},
        {"LoadingBar", "LoadingBar"}, {"Slider", "Slider"},       {"ScrollView", "ScrollView"},
        {"ListView", "ListView"},   {"PageView", "PageView"},     {"EditBox", "EditBox"},
        {"TextField", "TextField"},
    };
    for (auto [type, cls] : types) {
        // For "Panel" the text is {"type": "Panel"}. The type also serves as the source label, so
        // a failure says which row broke.
        LayoutResult r = LayoutLoader::loadString(std::string(R"({"type": ")") + type + R"("})", type);
        ASSERT_TRUE(r) << r.error;
        EXPECT_STREQ(r.root->typeName(), cls) << type;
    }
    auto tf = LayoutLoader::loadString(R"({"type": "TextField", "maxLength": 4, "placeholder": "p"})", "tf");
    ASSERT_TRUE(tf) << tf.error;
    // maxLength is also a field of EditBox, so this shows that a TextField accepts it while still
    // being built as a TextField.
    EXPECT_EQ(dynamic_cast<TextField*>(tf.root.get())->getMaxLength(), 4);
    auto lv = LayoutLoader::loadString(
        R"({"type": "ListView", "itemsMargin": 3, "children": [{"type": "Widget"}, {"type": "Widget"}]})", "lv");
    ASSERT_TRUE(lv) << lv.error;
    // Children of a ListView must be added as list items and not as plain child nodes, or the item
    // count would stay 0.
    EXPECT_EQ(dynamic_cast<ListView*>(lv.root.get())->getItems().size(), 2u);
}

// Fixture for tests that install a text or pin hook.
class LayoutHooks : public LayoutLoaderTest {
protected:
    void TearDown() override {
        // The hooks in these tests capture local variables by reference, so one left installed
        // would touch dead variables on a later load.
        LayoutLoader::setTextHook(nullptr);
        LayoutLoader::setPinHook(nullptr);
        LayoutLoaderTest::TearDown();
    }
};

TEST_F(LayoutHooks, TextKeysAreLookedUpThroughTheAppsTable) {
    const char* layout = R"({"type": "Layout", "children": [
        {"type": "Text", "name": "t", "text": "fallback", "textKey": "greeting"},
        {"type": "Button", "name": "b", "title": "fallback", "textKey": "ok_btn"},
        {"type": "TextBMFont", "name": "m", "textKey": "score"}]})";
    // Without the app's table the layout's own text stays.
    LayoutResult plain = LayoutLoader::loadString(layout, "keys");
    ASSERT_TRUE(plain) << plain.error;
    EXPECT_EQ(findWidgetAs<Text>(plain.root.get(), "t")->getString(), "fallback");
    EXPECT_EQ(findWidgetAs<Button>(plain.root.get(), "b")->getTitleText(), "fallback");

    std::vector<std::string> asked;
    // Notes each key and returns it in angle brackets, so a looked-up text cannot be mistaken for
    // the layout's fallback.
    LayoutLoader::setTextHook([&](const std::string& key) {
        asked.push_back(key);
        return "<" + key + ">";
    });
    LayoutResult keyed = LayoutLoader::loadString(layout, "keys");
    ASSERT_TRUE(keyed) << keyed.error;
    EXPECT_EQ(findWidgetAs<Text>(keyed.root.get(), "t")->getString(), "<greeting>");
    EXPECT_EQ(findWidgetAs<Button>(keyed.root.get(), "b")->getTitleText(), "<ok_btn>");
    EXPECT_EQ(findWidgetAs<TextBMFont>(keyed.root.get(), "m")->getString(), "<score>");
    // One lookup per key, in the order the widgets stand in the layout.
    EXPECT_EQ(asked, (std::vector<std::string>{"greeting", "ok_btn", "score"}));

    // Only widgets that show a text take a key, and a key is a string.
    for (const char* bad : {R"({"type": "ImageView", "textKey": "x"})", R"({"type": "Text", "textKey": 5})"})
        EXPECT_FALSE(LayoutLoader::loadString(bad, "bad")) << bad;
}

TEST_F(LayoutHooks, PinsHandTheEdgeToTheScreenAdapter) {
    // Each edge is a direction with y pointing up, so top is +1 and bottom -1; a corner combines
    // two edges.
    const std::pair<const char*, Vec2> pins[] = {
        {"left", {-1, 0}},    {"right", {1, 0}},    {"top", {0, 1}},          {"bottom", {0, -1}},
        {"topLeft", {-1, 1}}, {"topRight", {1, 1}}, {"bottomLeft", {-1, -1}}, {"bottomRight", {1, -1}},
    };
    // Ends inside an open string, so that adding a pin name and "} completes the object.
    const std::string text = R"({"type": "Widget", "position": [100, 700], "pin": ")";
    for (auto [pin, edge] : pins) {
        // The hook from the previous turn refers to that turn's seenAt and seenEdge, which no
        // longer exist, so it must go before the next load.
        LayoutLoader::setPinHook(nullptr);
        LayoutResult unhooked = LayoutLoader::loadString(text + pin + "\"}", pin);
        ASSERT_TRUE(unhooked) << unhooked.error;
        EXPECT_EQ(unhooked.root->getPosition(), Vec2(100, 700)) << pin;

        Vec2 seenAt, seenEdge;
        LayoutLoader::setPinHook([&](Vec2 at, Vec2 e) {
            seenAt = at;
            seenEdge = e;
            // Shifts the point 10 units towards the edge: topLeft, {-1, 1}, takes (100, 700) to
            // (90, 710). The widget must end up at the returned point.
            return Vec2(at.x + 10 * e.x, at.y + 10 * e.y);
        });
        LayoutResult pinned = LayoutLoader::loadString(text + pin + "\"}", pin);
        ASSERT_TRUE(pinned) << pinned.error;
        EXPECT_EQ(seenAt, Vec2(100, 700)) << pin;
        EXPECT_EQ(seenEdge, edge) << pin;
        EXPECT_EQ(pinned.root->getPosition(), Vec2(100 + 10 * edge.x, 700 + 10 * edge.y)) << pin;
    }
    LayoutResult bad = LayoutLoader::loadString(text + "middle\"}", "bad");
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.error.find("root.pin: expected one of"), std::string::npos) << bad.error;
}

TEST_F(LayoutLoaderTest, ResolverHookDecidesTheFile) {
    std::string asked;
    LayoutLoader::setResolver([&](const std::string& name) -> std::optional<std::string> {
        asked = name;
        // HG_SOURCE_DIR has to be defined by the build as a string literal, as it is joined to the
        // next literal at compile time.
        return std::string(HG_SOURCE_DIR "/res/layout/test/sample_panel.json");
    });
    LayoutResult r = LayoutLoader::loadFile("anything.json");
    ASSERT_TRUE(r) << r.error;
    // The resolver gets the name just as the caller wrote it, with no folder added.
    EXPECT_EQ(asked, "anything.json");

    LayoutLoader::setResolver([](const std::string&) { return std::nullopt; });
    // This file exists and loads without a resolver, so the failure shows that an empty answer is
    // final and the usual lookup is not tried.
    EXPECT_FALSE(LayoutLoader::loadFile("test/sample_panel.json"));
}

}  // namespace
