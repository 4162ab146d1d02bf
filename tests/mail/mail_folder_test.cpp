// The four letter folders on their sample-world replies: how each is built, what a send, a
// delete and a delete-all send and what follows, rows and their details, and the checks that
// keep a letter from going.
#include "mail/MailFixture.h"

#include "dialog/CommonDialog.h"

namespace {

// Ties a folder's member record to the wire facts its tests need. The reply both opens the folder
// and supplies the ids expected in later requests, and the folder fields are what each reload is
// held to. Values are strings because requests are compared as the server received them.
struct Folder {
    const mail::Member* m;
    const char* c;     // controller
    const char* reply; // the folder's sample reply
    Fields folder;     // its folder fields
};

const Folder kInbox{&mail::inbox(), "message", "world/message/get_message/f=0,t=1.json",
                    {{"f", "0"}, {"p", "1"}, {"per", "100"}, {"t", "1"}}};
const Folder kSent{&mail::sent(), "message", "world/message/get_message.json",
                   {{"f", "1"}, {"p", "1"}, {"per", "100"}, {"t", "1"}}};
// Unlike the other three, this request has no f and no t and names the game server instead. The
// king's folder differs from the sent one in its t alone, 4 against 1.
const Folder kGm{&mail::gm(), "gmmail", "world/gmmail/get_message.json",
                 {{"p", "1"}, {"per", "100"}, {"serverid", "7"}}};
const Folder kKing{&mail::king(), "message", "world/message/get_message/f=1,t=4.json",
                   {{"f", "1"}, {"p", "1"}, {"per", "100"}, {"t", "4"}}};

// The name serves twice: as the first part of widget paths and as the suffix of parameterized test
// names. It must therefore be unique among the folders and hold nothing but letters, digits and
// underscores.
std::string nameOf(const Folder& f) { return f.m->name; }

class MailFolder : public MailFixture {
protected:
    // Without a reply of its own the folder opens on its sample. The folder is remembered first
    // because at() builds its paths from it, and opening again drops the previous layer's
    // reference.
    MailFolderLayer* open(const Folder& f, const json* reply = nullptr) {
        folder_ = &f;
        layer_ = openFolder(*f.m, reply ? *reply : fixture(f.reply));
        return layer_.get();
    }
    // The layer shown now (a rebuild keeps the layer and replaces what is in it).
    MailFolderLayer* layer() const { return layer_.get(); }
    // Dereferences folder_, so a test has to call open() or set folder_ itself before using any of
    // the path helpers.
    std::string at(const std::string& w) const { return nameOf(*folder_) + "/" + w; }
    bool tapIn(const std::string& w) { return tap(at(w)); }
    std::vector<std::string> layerHints() const { return hints(layer_.get()); }
    static std::string label(const char* key) { return STRING.text(key) + STRING.text("colon"); }
    // The in-process server answers by controller and method only: the sample world's detail
    // of that letter is set as the next detail reply.
    void detailOf(int id) {
        // The path is made from the id: 102 reads id=102,t=2.json. It answers for the message
        // controller, so game-master tests do not go through it.
        server->setReply("message", "index", fixtures::read("world/message/index/id=" + std::to_string(id) + ",t=2.json"));
    }
    // Compares in both directions, so a missing field, a wrong value and a surplus field all fail.
    // A failed ASSERT here leaves this helper but not the calling test.
    void expectFields(const Fields& got, const Fields& want, const char* what) const {
        for (const auto& [k, v] : want) {
            auto it = got.find(k);
            // Has to be an ASSERT: going on with the end iterator would make the next line
            // undefined.
            ASSERT_NE(it, got.end()) << what << " lacks " << k;
            EXPECT_EQ(it->second, v) << what << " " << k;
        }
        // Nothing beyond the transport's own fields.
        for (const auto& [k, v] : got)
            if (k != "channel" && k != "lang" && k != "mac") {
                // This is what catches a stray f. A delete expected as id and t but sent as id, t
                // and f passes the loop above and fails here.
                EXPECT_TRUE(want.count(k)) << what << " also sends " << k;
            }
    }

    const Folder* folder_ = nullptr;
    // Held as a shared pointer so the layer can still be inspected, and removed, whatever its
    // parent does with it.
    std::shared_ptr<MailFolderLayer> layer_;
};

// One row of expectations for a freshly opened folder. The front panel and the visibility of the
// reading panel are separate facts, since the king's folder shows both with the compose panel in
// front.
struct Build {
    const Folder* f;
    bool composeFront, readShown;
    // Rows count from 1, and 0 means that no letter is selected.
    size_t selected;
    const char* readLabel;
    const char* composeLabel;
    bool reply;
    const char* newCaption;
    const char* readName;
};

// Adds the parameter through WithParamInterface because MailFixture already brings the gtest base
// class; TestWithParam would bring a second one.
class MailFolderBuild : public MailFolder, public ::testing::WithParamInterface<Build> {};

TEST_P(MailFolderBuild, PanelsSelectionAndLabels) {
    const Build& b = GetParam();
    open(*b.f);
    EXPECT_EQ(layer()->getName(), b.f->m->name);
    EXPECT_EQ(layer()->composeInFront(), b.composeFront);
    EXPECT_EQ(shown(at("write_panel")), b.composeFront);
    EXPECT_EQ(shown(at("read_panel")), b.readShown);
    // Only the front panel's order is looked at: 1 is in front. With both panels visible, as in
    // the king's folder, this order decides which one covers the other.
    EXPECT_EQ(node(at(b.composeFront ? "write_panel" : "read_panel"))->getLocalZOrder(), 1);
    EXPECT_EQ(layer()->click_id(), b.selected);
    EXPECT_EQ(shown(at("mail_row_1/selected")), b.selected == 1);
    EXPECT_EQ(text(at("read_name_lbl")), label(b.readLabel));
    EXPECT_EQ(text(at("write_name_lbl")), label(b.composeLabel));
    EXPECT_EQ(node(at("revert_btn"))->isVisible(), b.reply);
    // There is nothing to delete until a letter is selected, so the button follows the selection:
    // hidden at 0, visible at 1.
    EXPECT_EQ(node(at("delete_btn"))->isVisible(), b.selected != 0);
    EXPECT_FALSE(node(at("king_line"))->isVisible());
    EXPECT_EQ(text(at("new_btn")), STRING.text(b.newCaption));
    EXPECT_EQ(text(at("read_name")), b.readName);
    EXPECT_TRUE(shown(at("delete_all_btn")));
    EXPECT_FALSE(shown(at("empty_pic")));
    // The selected letter came with the folder: nothing was asked for it.
    EXPECT_EQ(server->requestCount(), 0u);
}

// Sent and game-master open on letter 1 with its sender or recipient shown, while inbox and king
// open on an empty compose form with nothing selected. Only the game-master row expects the reply
// button at once.
INSTANTIATE_TEST_SUITE_P(
    Members, MailFolderBuild,
    ::testing::Values(Build{&kInbox, true, false, 0, "ID_94", "ID_94", false, "ID_91", ""},
                      Build{&kSent, false, true, 1, "ID_92", "ID_92", false, "ID_91", "白虎小七"},
                      Build{&kGm, false, true, 1, "ID_92", "ID_92", true, "ID_111", "GM小乔"},
                      Build{&kKing, true, true, 0, "ID_94", "ID_94", false, "ID_91", ""}),
    [](const auto& info) { return nameOf(*info.param.f); });

struct Send {
    const Folder* f;
    Fields fields;  // what the send carries for name "阿斗" and the text below
    // False for the inbox alone, which sends without asking for its list again.
    bool reloads;
};

class MailFolderSend : public MailFolder, public ::testing::WithParamInterface<Send> {};

TEST_P(MailFolderSend, SendCarriesItsFieldsThenRebuildsOrCloses) {
    const Send& s = GetParam();
    open(*s.f);
    ASSERT_TRUE(tapIn("new_btn"));
    ASSERT_TRUE(layer()->composeInFront());
    // The game-master folder fixes the recipient, so there is no name to type.
    if (!s.f->m->nameFixed) type(at("name_box"), "阿斗");
    // The text holds characters that carry meaning in a form-encoded request. Sent unescaped,
    // "&t=9" would arrive as a separate field t and the plus sign and "%20" as spaces, and the
    // comparison below would fail.
    type(at("text_box"), "三更&t=9+%20出发");
    ASSERT_TRUE(tapIn("send_btn"));
    auto sends = sent(s.f->c, "send_message");
    ASSERT_EQ(sends.size(), 1u);
    expectFields(sends[0], s.fields, "send");
    auto reloads = sent(s.f->c, "get_message");
    // An ASSERT because reloads[0] is read further down for the folders that do reload.
    ASSERT_EQ(reloads.size(), s.reloads ? 1u : 0u);
    EXPECT_FALSE(waiting());
    if (!s.reloads) {
        // The inbox only closes its compose panel; what was typed stays.
        EXPECT_FALSE(layer()->composeInFront());
        EXPECT_FALSE(node(at("write_panel"))->isVisible());
        EXPECT_EQ(text(at("text_box")), "三更&t=9+%20出发");
        return;
    }
    // A reload must ask for the same page of the same folder as the first opening did.
    expectFields(reloads[0], s.f->folder, "reload");
    // Rebuilt from the reload: the sent and game-master folders open on their first letter.
    EXPECT_EQ(text(at("text_box")), "");
    // A rebuild goes back to the opening state: the king's folder ends at 0 with its compose panel
    // in front, while the sent folder ends on letter 1 with the reading panel in front.
    EXPECT_EQ(layer()->click_id(), s.f->m->selectFirst ? 1u : 0u);
    EXPECT_EQ(layer()->composeInFront(), !s.f->m->selectFirst);
}

// The king's row expects n to be "asdasd" although "阿斗" was typed: the typed name is not what goes
// out. The game-master row has no n, which expectFields enforces by rejecting surplus fields.
INSTANTIATE_TEST_SUITE_P(
    Members, MailFolderSend,
    ::testing::Values(Send{&kInbox, {{"n", "阿斗"}, {"i", "三更&t=9+%20出发"}}, false},
                      Send{&kSent, {{"n", "阿斗"}, {"i", "三更&t=9+%20出发"}}, true},
                      Send{&kGm, {{"serverid", "7"}, {"i", "三更&t=9+%20出发"}}, true},
                      Send{&kKing, {{"sure", "0"}, {"t", "2"}, {"n", "asdasd"}, {"i", "三更&t=9+%20出发"}}, true}),
    [](const auto& info) { return nameOf(*info.param.f); });

// For the rules that hold in all four folders. The parameter is just the folder, and the
// differences are worked out in the tests from the member's flags.
class MailFolderMembers : public MailFolder, public ::testing::WithParamInterface<const Folder*> {};

// Only a success counts as sent: any other answer leaves the letter in the open panel.
TEST_P(MailFolderMembers, UnsentLetterStaysInTheComposePanel) {
    const Folder& f = *GetParam();
    open(f);
    ASSERT_TRUE(tapIn("new_btn"));
    if (!f.m->nameFixed) type(at("name_box"), "阿斗");
    type(at("text_box"), "你好");
    // A negative status, a zero status, a record without a status and a bare string. All are sent
    // from the same open panel, so each pass also shows that the failure before it left the form
    // usable.
    for (const char* reply : {R"({"status":-1})", R"({"status":0})", R"({"ok":1})", R"("sent")"}) {
        SCOPED_TRACE(reply);
        server->setReply(f.c, "send_message", reply);
        ASSERT_TRUE(tapIn("send_btn"));
        ASSERT_FALSE(layerHints().empty());
        // The last hint is compared, since hints from the earlier replies may still be on the
        // layer.
        EXPECT_EQ(layerHints().back(), err("error_5"));
        EXPECT_TRUE(layer()->composeInFront());
        EXPECT_EQ(text(at("text_box")), "你好");
        EXPECT_EQ(text(at("name_box")), f.m->nameFixed ? "GM" : "阿斗");
    }
    // A transport failure goes another way than a refusal. Here it is enough that the panel stays
    // and the wait ends; no hint is expected by this test.
    server->setFault(f.c, "send_message", {standin::Fault::HttpError});
    ASSERT_TRUE(tapIn("send_btn"));
    EXPECT_TRUE(layer()->composeInFront());
    // Covers all five attempts, because the request log is not cleared in between: none of them
    // may lead to a reload.
    EXPECT_TRUE(sent(f.c, "get_message").empty());
    EXPECT_FALSE(waiting());
}

TEST_P(MailFolderMembers, DeleteReloadsThenToastsAndRebuilds) {
    const Folder& f = *GetParam();
    open(f);
    // Inbox and king open with nothing selected and their delete button hidden, so a row is picked
    // first.
    if (layer()->click_id() == 0) {
        ASSERT_TRUE(tapIn("mail_row_1"));
    }
    // Selecting a row may have asked for its detail; the log is emptied so that it starts with the
    // delete.
    server->clearRequests();
    ASSERT_TRUE(tapIn("delete_btn"));
    // Row 1 shows the first record of the sample list, so the expected id is taken from there and
    // turned into text for comparison with the received field.
    const json first = jsonGet(jsonGet(fixture(f.reply), "list"), size_t(0));
    Fields del = {{"id", jsonToStr(jsonGet(first, "id"))}};
    // The king's delete says t=1 like the others, although its list is asked for with t=4.
    if (f.m->gm) del["serverid"] = "7";
    else del["t"] = "1";
    // Of the four folders only sent has this flag, so its delete carries id, t and f where the
    // inbox sends id and t.
    if (f.m->fInDelete) del["f"] = "1";
    auto dels = sent(f.c, "del_message");
    ASSERT_EQ(dels.size(), 1u);
    expectFields(dels[0], del, "delete");
    auto reloads = sent(f.c, "get_message");
    ASSERT_EQ(reloads.size(), 1u);
    expectFields(reloads[0], f.folder, "reload");
    // The toast belongs to the scene and not to the layer, whose contents are replaced by the
    // rebuild. Comparing the whole list also shows that it appears once.
    EXPECT_EQ(sceneHints(), std::vector<std::string>{STRING.text("remove_mail_str", 1)});
    EXPECT_EQ(layer()->click_id(), f.m->selectFirst ? 1u : 0u);
    EXPECT_FALSE(waiting());
}

TEST_P(MailFolderMembers, DeleteAllAsksFirstThenSendsNoId) {
    const Folder& f = *GetParam();
    open(f);
    ASSERT_TRUE(tapIn("delete_all_btn"));
    // A null result covers both a box that is not there and a node of another type under that
    // name.
    auto* box = dynamic_cast<CommonDialog*>(node(at("mail_delete_all")));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), MailFolderLayer::kConfirmZ);
    EXPECT_EQ(box->text->getString(), STRING.text("remove_mail_str", 2));
    // Taken after the first tap on the delete-all button. The second tap on that button adds one,
    // and the left and right buttons of the box add nothing, which gives before + 1.
    const int before = clicks;
    ASSERT_TRUE(tap(at("mail_delete_all/left_btn")));
    EXPECT_EQ(node(at("mail_delete_all")), nullptr);
    // Still zero since the folder opened: neither asking nor declining sends anything.
    EXPECT_EQ(server->requestCount(), 0u);
    ASSERT_TRUE(tapIn("delete_all_btn"));
    ASSERT_TRUE(tap(at("mail_delete_all/right_btn")));
    EXPECT_EQ(clicks, before + 1);  // the box's own buttons are silent
    EXPECT_EQ(node(at("mail_delete_all")), nullptr);
    auto dels = sent(f.c, "del_message");
    ASSERT_EQ(dels.size(), 1u);
    // The absence of an id is what makes the request mean the whole folder, so an id slipping in
    // must fail; expectFields does that by refusing surplus fields.
    expectFields(dels[0], f.m->gm ? Fields{{"serverid", "7"}} : Fields{{"t", "1"}}, "delete all");
    auto reloads = sent(f.c, "get_message");
    ASSERT_EQ(reloads.size(), 1u);
    expectFields(reloads[0], f.folder, "reload");
    EXPECT_EQ(sceneHints(), std::vector<std::string>{STRING.text("remove_mail_str", 1)});
}

TEST_P(MailFolderMembers, RefusedDeleteOrReloadKeepsTheLayer) {
    const Folder& f = *GetParam();
    open(f);
    if (layer()->click_id() == 0) {
        ASSERT_TRUE(tapIn("mail_row_1"));
    }
    // The selection is kept as the yardstick: each failure below has to leave it as it was.
    const size_t selected = layer()->click_id();
    struct Case {
        const char* what;
        const char* del;
        // Null leaves the reload's answer alone, which suits the cases whose delete fails before
        // any reload is asked for.
        const char* reload;
        bool reloaded;
    } cases[] = {
        {"delete refused", R"({"status":0})", nullptr, false},
        {"delete unreadable answer", R"("gone")", nullptr, false},
        {"reload refused", R"({"status":1})", R"({"status":-2})", true},
        {"reload without a status", R"({"status":1})", R"({"list":[]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->clearRequests();
        server->setReply(f.c, "del_message", c.del);
        // Set replies stay in force for later passes. The order of the cases therefore matters,
        // and so does what the last one leaves behind.
        if (c.reload) server->setReply(f.c, "get_message", c.reload);
        ASSERT_TRUE(tapIn("delete_btn"));
        EXPECT_EQ(sent(f.c, "get_message").size(), c.reloaded ? 1u : 0u);
        ASSERT_FALSE(layerHints().empty());
        EXPECT_EQ(layerHints().back(), err("error_6"));
        // In the last two cases the server has accepted the delete, yet the layer keeps its old
        // rows and selection, because it is rebuilt only from a usable reload. That also leaves
        // the button ready for the next pass.
        EXPECT_EQ(layer()->click_id(), selected);
        // A single delete announces the removal only after a good reload, so none of the four
        // cases may toast.
        EXPECT_TRUE(sceneHints().empty());
    }
    // Delete all tells of the removal as soon as it is done, before its reload answers.
    server->clearRequests();
    ASSERT_TRUE(tapIn("delete_all_btn"));
    // Runs on the replies left by the last case: the delete succeeds with status 1 and the reload
    // has no status. The toast appears although the layer is not rebuilt.
    ASSERT_TRUE(tap(at("mail_delete_all/right_btn")));
    EXPECT_EQ(sent(f.c, "get_message").size(), 1u);
    EXPECT_EQ(sceneHints(), std::vector<std::string>{STRING.text("remove_mail_str", 1)});
    EXPECT_EQ(layer()->click_id(), selected);
}

TEST_P(MailFolderMembers, EmptyOrUnlistedFolderShowsThePicture) {
    const Folder& f = *GetParam();
    // A valid empty list, a refusal without a list and an answer that is no record at all must
    // look the same to the player.
    for (const json& reply : {json{{"status", 1}, {"list", json::array()}}, json{{"status", -1}}, json("busy")}) {
        SCOPED_TRACE(reply.dump());
        open(f, &reply);
        EXPECT_TRUE(shown(at("empty_pic")));
        EXPECT_FALSE(shown(at("delete_all_btn")));
        EXPECT_FALSE(node(at("delete_btn"))->isVisible());
        EXPECT_FALSE(node(at("revert_btn"))->isVisible());
        EXPECT_EQ(layer()->rowCount(), 0u);
        EXPECT_EQ(layer()->click_id(), 0u);
        // The next pass opens a layer of the same name, so the old one has to leave the scene or
        // the paths could find it instead.
        layer_->removeFromParent();
    }
}

TEST_P(MailFolderMembers, TwentyRowsOfAFullFolder) {
    const Folder& f = *GetParam();
    json list = json::array();
    // 35 records are more than the 20 rows a folder shows, so the limit and not the length of the
    // list decides.
    for (int i = 1; i <= 35; ++i) list.push_back({{"id", i}, {"name", "n" + std::to_string(i)}, {"message", "m"}});
    const json reply = {{"status", 1}, {"list", list}, {"info", {{"name", "n1"}}}};
    open(f, &reply);
    EXPECT_EQ(layer()->rowCount(), 20u);
    EXPECT_NE(node(at("mail_row_20")), nullptr);
    // Rows are named from 1, so the first one over the limit would be mail_row_21.
    EXPECT_EQ(node(at("mail_row_21")), nullptr);
}

// A row's detail is asked for once; the selected row does nothing when tapped again.
TEST_P(MailFolderMembers, DetailFetchedOnceAndKeptOnTheRow) {
    const Folder& f = *GetParam();
    open(f);
    // Kept in a local because record below refers into it.
    const json rows = jsonGet(fixture(f.reply), "list");
    const size_t n = jsonListSize(rows);
    // The second row is preferred because sent and game-master open with the first one selected,
    // and tapping that does nothing. A sample with a single letter falls back to row 1, which then
    // must start unselected.
    const size_t other = n >= 2 ? 2 : 1;
    const std::string row = "mail_row_" + std::to_string(other);
    // Row names count from 1 and list positions from 0: row 2 is the record at index 1.
    const json& record = jsonGet(rows, other - 1);
    if (!f.m->gm) detailOf(static_cast<int>(jsonInt(record, "id")));
    ASSERT_TRUE(tapIn(row));
    auto asked = sent(f.c, "index");
    ASSERT_EQ(asked.size(), 1u);
    Fields detail = {{"id", jsonToStr(jsonGet(record, "id"))}};
    if (f.m->gm) {
        detail["serverid"] = "7";
    } else {
        detail["t"] = "2";
        // The record's own type goes back to the server as rt, turned into text here for the
        // comparison.
        detail["rt"] = jsonToStr(jsonGet(record, "type"));
        // Set for sent and king. It is a different flag from the one for deletes, where the king
        // sends no f.
        if (f.m->fInDetail) detail["f"] = "1";
    }
    expectFields(asked[0], detail, "detail");
    EXPECT_EQ(layer()->click_id(), other);
    EXPECT_FALSE(layer()->composeInFront());
    EXPECT_TRUE(shown(at("read_panel")));
    EXPECT_NE(text(at("read_text")), "");
    EXPECT_TRUE(node(at("delete_btn"))->isVisible());

    ASSERT_TRUE(tapIn(row));
    EXPECT_EQ(sent(f.c, "index").size(), 1u);
    // With one letter there is no other row to leave for and come back from.
    if (n < 2) return;
    // Back to the first row and again to this one: only a first row never fetched is asked for.
    ASSERT_TRUE(tapIn("mail_row_1"));
    ASSERT_TRUE(tapIn(row));
    // In the inbox row 2 and then row 1 are fetched, which makes 2. In the sent folder the first
    // letter's detail came with the folder, so only row 2 counts, which makes 1. The return to row
    // 2 adds nothing in either.
    EXPECT_EQ(sent(f.c, "index").size(), f.m->selectFirst ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Members, MailFolderMembers, ::testing::Values(&kInbox, &kSent, &kGm, &kKing),
                         [](const auto& info) { return nameOf(*info.param); });

TEST_F(MailFolder, ChecksBeforeSendingSendNothing) {
    // A null name means that nothing is typed, as for the fixed game-master name. Values starting
    // with "ID_" are string table keys: a box that still holds its own prompt must count as empty.
    struct Case {
        const Folder* f;
        const char* name;
        const char* text;
        const char* hint;
    } cases[] = {
        {&kInbox, "", "你好", "error_1"},
        {&kSent, "ID_92", "你好", "error_1"},
        {&kKing, "", "臣有本奏", "error_1"},
        {&kInbox, "阿斗", "", "error_3"},
        {&kKing, "阿斗", "ID_93", "error_3"},
        {&kGm, nullptr, "", "error_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(*c.f) + " " + (c.name ? c.name : "-") + " " + c.text);
        open(*c.f);
        ASSERT_TRUE(tapIn("new_btn"));
        // rfind with position 0 can match only at the start, so this is a prefix test: "ID_92"
        // becomes its table text and "阿斗" is typed as it stands.
        const auto textOf = [](const char* v) { return std::string(v).rfind("ID_", 0) == 0 ? STRING.text(v) : std::string(v); };
        if (c.name) type(at("name_box"), textOf(c.name));
        type(at("text_box"), textOf(c.text));
        ASSERT_TRUE(tapIn("send_btn"));
        EXPECT_EQ(server->requestCount(), 0u);
        // The layer is new in each pass, so the full list can be compared: one hint and no second
        // one for the other box.
        EXPECT_EQ(layerHints(), std::vector<std::string>{err(c.hint)});
        EXPECT_FALSE(waiting());
        layer_->removeFromParent();
    }
}

TEST_F(MailFolder, InboxKingLetterShowsTheKingLine) {
    open(kInbox);
    EXPECT_EQ(text("MailSXLayer/mail_row_1/caption_1"), STRING.text("king_mail"));
    EXPECT_EQ(text("MailSXLayer/mail_row_1/caption_2"), "魏王曹操");
    EXPECT_EQ(text("MailSXLayer/mail_row_2/caption_1"), "[白虎小七]");
    EXPECT_EQ(text("MailSXLayer/mail_row_2/caption_2"), "明天一起打副本吗？");
    // Has to come before the tap, since the server does not look at the id and would answer with
    // whatever detail is set.
    detailOf(101);
    ASSERT_TRUE(tapIn("mail_row_1"));
    EXPECT_TRUE(layer()->kingSelected());
    EXPECT_TRUE(shown("MailSXLayer/king_line"));
    EXPECT_EQ(text("MailSXLayer/king_line"), label("king") + "曹操");
    EXPECT_EQ(text("MailSXLayer/read_name_lbl"), label("ID_94"));
    // The king's letter (detail type 1) cannot be answered.
    EXPECT_FALSE(node("MailSXLayer/revert_btn")->isVisible());

    // An ordinary letter after the king's must undo all three changes: the king line goes, the
    // name label returns to ID_92 and the reply button comes back.
    detailOf(102);
    ASSERT_TRUE(tapIn("mail_row_2"));
    EXPECT_FALSE(layer()->kingSelected());
    EXPECT_FALSE(node("MailSXLayer/king_line")->isVisible());
    EXPECT_EQ(text("MailSXLayer/read_name_lbl"), label("ID_92"));
    EXPECT_TRUE(node("MailSXLayer/revert_btn")->isVisible());
    ASSERT_TRUE(tapIn("revert_btn"));
    EXPECT_TRUE(layer()->composeInFront());
    EXPECT_EQ(text("MailSXLayer/name_box"), "白虎小七");
    // Answering also changes the compose label: the inbox opens with ID_94 there and shows ID_92
    // once a reply is started.
    EXPECT_EQ(text("MailSXLayer/write_name_lbl"), label("ID_92"));
}

TEST_F(MailFolder, KingTabAlwaysShowsItsKingLine) {
    open(kKing);
    EXPECT_EQ(text("MailWGLayer/mail_row_1/caption_1"), STRING.text("zhi") + STRING.text("king") + STRING.text("colon"));
    detailOf(301);
    ASSERT_TRUE(tapIn("mail_row_1"));
    EXPECT_TRUE(shown("MailWGLayer/king_line"));
    EXPECT_EQ(text("MailWGLayer/king_line"), label("king") + "曹操");
    // In the inbox the king line goes with a hidden reply button; in this folder both are visible
    // together.
    EXPECT_TRUE(node("MailWGLayer/revert_btn")->isVisible());
}

TEST_F(MailFolder, KingReloadRefusals) {
    struct Case {
        const char* reload;
        const char* hint;
    } cases[] = {{R"({"status":-1})", "error_5"}, {R"({"status":-4})", "error_6"}, {R"("x")", "error_6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reload);
        open(kKing);
        // Only the reload is changed. The send keeps the server's usual answer, so the letter goes
        // and the failure comes after it.
        server->setReply("message", "get_message", c.reload);
        // No tap on new_btn is needed, because this folder opens with its compose panel in front.
        type(at("name_box"), "阿斗");
        type(at("text_box"), "臣有本奏");
        ASSERT_TRUE(tapIn("send_btn"));
        EXPECT_EQ(layerHints(), std::vector<std::string>{err(c.hint)});
        // The letter went out, but without a usable reload nothing is rebuilt: the old row and the
        // typed text stay.
        EXPECT_EQ(layer()->rowCount(), 1u);
        EXPECT_EQ(text(at("text_box")), "臣有本奏");
        layer_->removeFromParent();
    }
}

TEST_F(MailFolder, DetailWithoutListIsAskedForAgain) {
    open(kInbox);
    server->setReply("message", "index", R"({"status":1})");
    ASSERT_TRUE(tapIn("mail_row_2"));
    EXPECT_EQ(text(at("read_text")), "");
    EXPECT_FALSE(node(at("delete_btn"))->isVisible());
    ASSERT_TRUE(tapIn("mail_row_1"));
    ASSERT_TRUE(tapIn("mail_row_2"));
    // Row 2, row 1 and row 2 again make three requests. An answer without a list is not kept on
    // the row, or the last tap would have sent nothing.
    EXPECT_EQ(sent("message", "index").size(), 3u);
    // A detail whose reply went astray is shown once it comes.
    detailOf(102);
    // Row 2 is selected and would ignore a tap, so another row is visited first. Row 1 receives
    // letter 102's detail as well, which does not matter because only row 2 is checked.
    ASSERT_TRUE(tapIn("mail_row_1"));
    ASSERT_TRUE(tapIn("mail_row_2"));
    EXPECT_EQ(text(at("read_name")), "白虎小七");
    server->setFault("message", "index", {standin::Fault::NotJson});
    ASSERT_TRUE(tapIn("mail_row_3"));
    // The selection moves to the tapped row even though its detail could not be read, and the wait
    // must end all the same.
    EXPECT_EQ(layer()->click_id(), 3u);
    EXPECT_FALSE(waiting());
}

TEST_F(MailFolder, GameMasterNameIsFixedAndNeverSent) {
    open(kGm);
    auto* name = dynamic_cast<engine::ui::EditBox*>(node(at("name_box")));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getText(), "GM");
    EXPECT_FALSE(name->isTouchEnabled());
    ASSERT_TRUE(tapIn("revert_btn"));
    EXPECT_TRUE(layer()->composeInFront());
    // Answering replaces the fixed "GM" with the name from the open letter, though the box still
    // cannot be edited by touch.
    EXPECT_EQ(name->getText(), "GM小乔");
    type(at("text_box"), "钻石没到账");
    ASSERT_TRUE(tapIn("reset_btn"));
    // Reset clears the text but leaves the name the reply put there.
    EXPECT_EQ(name->getText(), "GM小乔");
    EXPECT_EQ(text(at("text_box")), "");
    type(at("text_box"), "钻石没到账");
    ASSERT_TRUE(tapIn("send_btn"));
    auto sends = sent("gmmail", "send_message");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].count("n"), 0u);
    EXPECT_EQ(sends[0].at("serverid"), "7");
    EXPECT_FALSE(layer()->composeInFront());
    // Looked up again instead of read through the pointer above: the successful send rebuilt the
    // layer's contents, and the old box may be gone with them.
    EXPECT_EQ(text(at("name_box")), "GM");
}

// Which taps that change nothing still click.
TEST_F(MailFolder, IdleTapsClickByFolder) {
    struct Case {
        const Folder* f;
        // Whether a click sounds for a tap on the selected row, and for new_btn while the compose
        // panel is already in front.
        bool retap, idleNew;
    } cases[] = {{&kInbox, true, true}, {&kSent, false, false}, {&kGm, false, true}, {&kKing, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(*c.f));
        open(*c.f);
        if (layer()->click_id() == 0) {
            ASSERT_TRUE(tapIn("mail_row_1"));
        }
        // Read after the selecting tap, so that the difference holds the idle tap alone.
        int before = clicks;
        ASSERT_TRUE(tapIn("mail_row_1"));
        EXPECT_EQ(clicks - before, c.retap ? 1 : 0);
        ASSERT_TRUE(tapIn("new_btn"));
        // The tap before this one opened the compose panel and is not idle, so the count is taken
        // afresh.
        before = clicks;
        ASSERT_TRUE(tapIn("new_btn"));
        EXPECT_EQ(clicks - before, c.idleNew ? 1 : 0);
        layer_->removeFromParent();
    }
}

TEST_F(MailFolder, SentFolderOpenedForAPlayerReadsAndDeletesARow) {
    const std::string to = "白虎小七";
    // This opening passes a player's name and so bypasses open(); the path helpers still need the
    // folder.
    folder_ = &kSent;
    layer_ = openFolder(mail::sent(), fixture(kSent.reply), &to);
    EXPECT_TRUE(layer()->composeInFront());
    // The sent folder normally opens on letter 1. Given a player it opens on the compose form with
    // nothing selected and the name filled in.
    EXPECT_EQ(layer()->click_id(), 0u);
    EXPECT_EQ(text(at("name_box")), to);
    detailOf(202);
    ASSERT_TRUE(tapIn("mail_row_2"));
    EXPECT_FALSE(layer()->composeInFront());
    EXPECT_EQ(text(at("read_name")), "青龙偃月");
    ASSERT_TRUE(tapIn("delete_btn"));
    EXPECT_EQ(sent("message", "del_message").at(0).at("id"), "202");
    // The rebuild after the delete forgets the player: the first letter is selected and the name
    // box is empty.
    EXPECT_EQ(layer()->click_id(), 1u);
    EXPECT_EQ(text(at("name_box")), "");
}

// The compose panel grows over the reading panel and shrinks back, a fifth of a second each way.
TEST_F(MailFolder, ComposePanelGrowsAndShrinksInAFifthOfASecond) {
    open(kSent);
    // Both pointers stay good for the whole test, because neither opening the form nor reading a
    // letter rebuilds the layer.
    engine::Node* read = node(at("read_panel"));
    engine::Node* write = node(at("write_panel"));
    ASSERT_TRUE(read && write);
    harness->tap(node(at("new_btn")));
    // Half of the 0.2 seconds, so the panel is caught midway. The bounds are wide because the
    // exact scale depends on frame steps.
    harness->run(0.1f);
    EXPECT_GT(write->getScaleX(), 0.2f);
    EXPECT_LT(write->getScaleX(), 0.9f);
    EXPECT_EQ(write->getLocalZOrder(), 1);
    EXPECT_EQ(read->getLocalZOrder(), 0);
    EXPECT_TRUE(read->isVisible());
    // Brings the total to 0.25 seconds, past the end of the growth.
    harness->run(0.15f);
    EXPECT_FLOAT_EQ(write->getScaleX(), 1);

    // Reading a letter closes it: the reading panel is in front again once it has shrunk.
    detailOf(202);
    ASSERT_TRUE(harness->tap(at("mail_row_2")));
    harness->run(2.0f / 60);  // the detail's reply
    harness->run(0.1f);
    EXPECT_LT(write->getScaleX(), 0.9f);
    // The shrinking panel has to stay on top until it is done, or the reading panel would cover
    // the movement.
    EXPECT_EQ(write->getLocalZOrder(), 1);
    harness->run(0.15f);
    EXPECT_EQ(read->getLocalZOrder(), 1);
    EXPECT_EQ(write->getLocalZOrder(), 0);
    EXPECT_FALSE(write->isVisible());
    // The hidden panel is put back to full size, so a later opening does not start from a leftover
    // scale.
    EXPECT_FLOAT_EQ(write->getScaleX(), 1);
}

}  // namespace
