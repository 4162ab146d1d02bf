// Odd answers to the version check: each takes the path its status gives, or the retry box.
#include "BootFixture.h"

namespace {

// Where an answer can lead: straight to the start-up ticks, to the patch offer of status 1, to the
// full package offer of status 3, or to the retry box.
enum class Path { Start, Offer, FullOffer, Retry };

// One answer with its expected path. A null sizeText means the exact size shown is not checked.
struct OddReply {
    const char* what;
    std::string body;
    Path path;
    const char* sizeText;  // the size the patch offer shows, when it is one
};

// Builds a record whose list is nested to the given depth; nested(2) gives {"status": 1, "list":
// [[]]}.
std::string nested(size_t depth) {
    return R"({"status": 1, "list": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

class SplashReplyTest : public BootFixture {};

TEST_F(SplashReplyTest, OddCheckRepliesTakeTheirStatusPathOrTheRetryBox) {
    // The first numbers catch a status cut to 32 bits: 4294967297 is 2^32 + 1 and would become 1,
    // a patch offer, while -4294967293 is -2^32 + 3 and would become 3. Read whole, they match
    // neither and the client starts.
    const OddReply cases[] = {
        {"status past int, low bits 1", R"({"status": 4294967297})", Path::Start, nullptr},
        {"negative status, low bits 3", R"({"status": -4294967293})", Path::Start, nullptr},
        {"status as text past int", R"({"status": "4294967297"})", Path::Start, nullptr},
        {"status as a list", R"({"status": [1]})", Path::Start, nullptr},
        {"status as a record", R"({"status": {"1": 1}})", Path::Start, nullptr},
        {"size past every integer", R"({"status": 1, "filesize": 1e300})", Path::Offer, nullptr},
        {"size as text past every integer", R"({"status": 1, "filesize": "1e30"})", Path::Offer, nullptr},
        {"size as a list", R"({"status": 1, "filesize": [5]})", Path::Offer, "50M"},
        {"size negative", R"({"status": "1", "filesize": -5})", Path::Offer, "50M"},
        {"texts as records", R"({"status": 3, "info": {"a": 1}, "force_download": []})", Path::FullOffer, nullptr},
        {"a list", R"([{"status": 1}])", Path::Retry, nullptr},
        {"a text", R"("status")", Path::Retry, nullptr},
        {"a number", "1", Path::Retry, nullptr},
        {"nested without end", nested(200000), Path::Retry, nullptr},
    };
    useRecordingNative();
    // Stored marks keep this from being a first run, and the level 1 is what the last check of
    // each round compares with.
    setMarks("1", "1.1.0");
    for (const OddReply& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous round's scene, whose dialog could otherwise end the wait below
        // before the new answer came.
        engine::Director::instance().reset();
        server->setReply("android", "check_update", c.body);
        auto splash = startSplash();
        // Waits for either outcome, so an answer that takes the wrong path fails in the switch
        // with its own message and not by running out of frames.
        ASSERT_TRUE(pumpUntil([&] { return dialog() != nullptr || splash->bar != nullptr; }));
        switch (c.path) {
            case Path::Start:
                EXPECT_EQ(dialog(), nullptr);
                EXPECT_NE(splash->bar, nullptr);
                break;
            case Path::Offer: {
                ASSERT_NE(dialog(), nullptr);
                auto* right = dynamic_cast<engine::Label*>(harness->find("update_dialog/right_btn_label"));
                ASSERT_NE(right, nullptr);
                // The button's label tells the offers apart: entry 3 belongs to the patch, entry 5
                // to the full package.
                EXPECT_EQ(right->getString(), STRING.text("down_zip_str", 3));
                const std::string text = dialogText();
                // A size given as a list or as a negative number is shown as 50M. For the sizes
                // past every integer only the form is checked: an M, and no minus sign such as an
                // overflow could leave.
                if (c.sizeText) {
                    EXPECT_EQ(text, StringTable::fill(STRING.text("down_zip_str", 1), {c.sizeText}));
                }
                EXPECT_EQ(text.find('-'), std::string::npos) << text;
                EXPECT_NE(text.find("M"), std::string::npos) << text;
                break;
            }
            case Path::FullOffer: {
                ASSERT_NE(dialog(), nullptr);
                auto* right = dynamic_cast<engine::Label*>(harness->find("update_dialog/right_btn_label"));
                ASSERT_NE(right, nullptr);
                EXPECT_EQ(right->getString(), STRING.text("down_zip_str", 5));
                break;
            }
            case Path::Retry:
                ASSERT_NE(dialog(), nullptr);
                EXPECT_EQ(dialogText(), STRING.text("check_error_strs", 1));
                break;
        }
        EXPECT_EQ(mark(UpdateManager::versionKey()), "1") << "nothing stored";
    }
}

}  // namespace
