// The patch and full-package answers: download, digest check, unpacking and their failures.
#include "BootFixture.h"
#include "engine/platform/Download.h"
#include "engine/scene/Label.h"
#include "engine/ui/Text.h"

namespace {

// Drives the splash scene through an update offer, from the server's check_update answer to the
// dialog tap, the download, the unpacking and then the sign-in or failure box. Tests that need
// real files use the desktop native side and serve an archive; the others use a recording native
// side whose downLen and unzipLen are advanced by hand between frame steps. The reply is set
// before startSplash, since the tests then just wait for the dialog. Outcomes are read back from
// the stored marks, the writable folder, the dialog text and the recorded calls.
class UpdateTest : public BootFixture {
public:
    UpdateTest() { loopback = true; }

protected:
    // The marks set after the base set-up give each test the same starting point, which is what
    // expectNothingApplied compares against after a failure.
    void SetUp() override {
        BootFixture::SetUp();
        setMarks("1", "1.1.0");
    }

    // Serves the archive and answers the check with a patch offer for it.
    void offerPatch(const fs::path& zip, const std::string& md5 = "") {
        // The archive must be written before this call, because its size and digest are read from
        // disk here. An empty md5 means the file's true digest; passing another value makes a
        // sound archive fail the check. Version 5 and client version 1.2.0 differ from the marks
        // in SetUp, so a stored change can be seen.
        nlohmann::json reply = {{"status", 1},
                                {"filesize", fs::file_size(zip)},
                                {"download", server->fileUrl(zip.filename().string())},
                                {"md5sum", md5.empty() ? engine::md5OfFile(zip) : md5},
                                {"version", "5"},
                                {"client_version", "1.2.0"},
                                {"updateinfo", "新内容"}};
        server->setReply("android", "check_update", reply.dump());
    }

    void acceptOffer() {
        ASSERT_TRUE(pumpUntil([&] { return dialog() != nullptr; }));
        ASSERT_TRUE(harness->tap("update_dialog/right_btn"));
    }

    // The marks and the writable folder as a patch found them, the store still taking writes,
    // and the archive gone.
    void expectNothingApplied() {
        EXPECT_EQ(mark(UpdateManager::versionKey()), "1");
        EXPECT_EQ(mark(UpdateManager::kShowVersionKey), "1.1.0");
        EXPECT_FALSE(fs::exists(writable / "res"));
        EXPECT_FALSE(fs::exists(writable / "src"));
        EXPECT_FALSE(fs::exists(writable / "updata.zip"));
        // Writing a fresh key and reading it back shows that the store is still a usable database,
        // which matters for the archive that carries its own UserDefault.sqlite.
        engine::KeyValueStore::shared().setString("probe", "written");
        EXPECT_EQ(mark("probe"), "written");
    }

    // Compares the text rather than asking whether a dialog is up, because the offer box is a
    // dialog too and may still be showing when the wait begins.
    bool untilFailureBox() {
        return pumpUntil([&] { return dialogText() == STRING.text("down_zip_str", 4); });
    }

    // Entries stored uncompressed, so a byte of the last one can be flipped: names and the central
    // directory stay sound and only the checksum gives the damage away while unpacking.
    static void writeDamagedZip(const fs::path& file, const std::vector<Entry>& entries) {
        int err = 0;
        zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(za, nullptr);
        for (const auto& e : entries) {
            // With 0 as its last argument the source does not take over the buffer, and libzip
            // reads it as late as zip_close, so entries must stay alive until then.
            zip_int64_t i = zip_file_add(za, e.name.c_str(), zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0), 0);
            ASSERT_GE(i, 0);
            zip_set_file_compression(za, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
        }
        ASSERT_EQ(zip_close(za), 0);
        std::string bytes = readFile(file);
        // The last entry's bytes must be non-empty and must not occur in the names, because rfind
        // takes the last match in the file and the central directory with its names follows the
        // data. For 1000 letters Q the flipped byte is at offset 500, and XOR with 1 turns Q
        // (0x51) into P (0x50).
        size_t at = bytes.rfind(entries.back().bytes);
        ASSERT_NE(at, std::string::npos);
        bytes[at + entries.back().bytes.size() / 2] ^= 1;
        writeFile(file, bytes);
    }

    static std::string patchedTexts() {
        // Starts from the full table of the source tree and changes one text, so the other texts
        // looked up after the patch are still there.
        nlohmann::json table =
            nlohmann::json::parse(readFile(std::string(HG_SOURCE_DIR) + "/res/text/zh-cn.json"));
        table["checkUpdata"] = "补丁里的文字";
        return table.dump();
    }
    static std::string patchedLayout() {
        return R"({"type": "Layout", "name": "login_root", "size": [1136, 768], "children": [
                  {"type": "Text", "name": "login_title", "text": "补丁登录", "position": [568, 420]}]})";
    }
};

TEST_F(UpdateTest, PatchIsDownloadedVerifiedUnpackedAndTakesEffectInTheSameRun) {
    useDesktopNative();
    writeZip(files / "updata.zip", {{"res/text/zh-cn.json", patchedTexts()},
                                    {"res/layout/login/login_scene.json", patchedLayout()}});
    offerPatch(files / "updata.zip");
    auto splash = startSplash();
    ASSERT_TRUE(pumpUntil([&] { return dialog() != nullptr; }));
    const std::string size = UpdateManager::sizeText(static_cast<double>(fs::file_size(files / "updata.zip")));
    EXPECT_EQ(dialogText(), StringTable::fill(STRING.text("down_zip_str", 1), {size}));
    // Checked before the patch, so that the matching text after it can be put down to the unpacked
    // table.
    EXPECT_NE(STRING.text("checkUpdata"), "补丁里的文字");

    ASSERT_TRUE(harness->tap("update_dialog/right_btn"));
    ASSERT_TRUE(pumpUntil([&] { return atSignIn(); }));

    EXPECT_EQ(mark(UpdateManager::versionKey()), "5");
    EXPECT_EQ(mark(UpdateManager::kShowVersionKey), "1.2.0");
    EXPECT_EQ(APP_DATA.SHOW_VERSION, "1.2.0");
    EXPECT_FALSE(fs::exists(writable / "updata.zip"));
    EXPECT_EQ(STRING.text("checkUpdata"), "补丁里的文字");
    auto* title = dynamic_cast<engine::ui::Text*>(harness->find("login_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "补丁登录");
    auto get = server->requests();
    ASSERT_FALSE(get.empty());
    EXPECT_EQ(get.back().method, "GET");
}

// The archive itself is sound, so the wrong digest alone leads to the failure box. The centre
// button of that box then ends the client.
TEST_F(UpdateTest, DigestMismatchLeavesMarksAndFoldersAsTheyWere) {
    useDesktopNative();
    writeZip(files / "updata.zip", {{"res/text/zh-cn.json", patchedTexts()}});
    offerPatch(files / "updata.zip", "0123456789abcdef0123456789abcdef");
    auto splash = startSplash();
    acceptOffer();
    ASSERT_TRUE(untilFailureBox());
    expectNothingApplied();
    EXPECT_EQ(splash->tickCount(), 0);
    ASSERT_TRUE(harness->tap("update_dialog/centre_btn"));
    EXPECT_TRUE(engine::Director::instance().isEnded());
}

// Picks how a case's archive is made: NotAnArchive writes plain text and ignores the entries, None
// writes an intact zip whose entry names are the problem, and FlippedByte writes a zip whose last
// entry fails its checksum.
enum class Damage { NotAnArchive, None, FlippedByte };

struct BadArchive {
    const char* what;
    Damage damage;
    std::vector<BootFixture::Entry> entries;
};

// Every zip here begins with an acceptable entry under res or src, so an unpacker that wrote files
// as it went would leave that folder behind and expectNothingApplied would catch it.
TEST_F(UpdateTest, ArchivesThatCannotBeUnpackedWhollyChangeNothing) {
    const BadArchive cases[] = {
        {"not an archive", Damage::NotAnArchive, {}},
        {"climbs out with ..", Damage::None, {{"res/text/zh-cn.json", "{}"}, {"../escape.txt", "out"}}},
        {"absolute entry", Damage::None, {{"res/a.txt", "a"}, {"/tmp/boot_abs_escape.txt", "out"}}},
        // Unpacked into the root, this one replaced the live store.
        {"the store outside src and res", Damage::None,
         {{"res/a.txt", "a"}, {"UserDefault.sqlite", "not a database"}}},
        {"a folder beside src and res", Damage::None, {{"src/a.json", "[]"}, {"lib/a.so", "code"}}},
        {"a damaged entry", Damage::FlippedByte, {{"res/a.txt", "a"}, {"res/b.txt", std::string(1000, 'Q')}}},
    };
    useDesktopNative();
    for (const BadArchive& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Director::instance().reset();
        const fs::path zip = files / "updata.zip";
        if (c.damage == Damage::NotAnArchive)
            writeFile(zip, "this is not a zip archive");
        else if (c.damage == Damage::FlippedByte)
            writeDamagedZip(zip, c.entries);
        else
            writeZip(zip, c.entries);
        // The offer is made after the archive is written and carries its true digest, so even the
        // damaged file matches its digest and has to be refused at unpacking.
        offerPatch(zip);
        auto splash = startSplash();
        acceptOffer();
        ASSERT_TRUE(untilFailureBox());
        expectNothingApplied();
        EXPECT_FALSE(fs::exists(writable / "lib"));
        EXPECT_FALSE(fs::exists(dir / "escape.txt"));
        EXPECT_FALSE(fs::exists("/tmp/boot_abs_escape.txt"));
        EXPECT_EQ(splash->tickCount(), 0);
    }
}

// The reply has no filesize, so the total counts as 52428800 bytes and the bar is measured against
// that. The status given as text and the notes given under info are both accepted.
TEST_F(UpdateTest, OfferWithoutSizeCountsFiftyMegabytesAndShowsSpeed) {
    auto native = useRecordingNative();
    server->setReply("android", "check_update",
                     R"({"status": "1", "download": "http://127.0.0.1:1/p.zip", "info": "说明"})");
    auto splash = startSplash();
    ASSERT_TRUE(pumpUntil([&] { return dialog() != nullptr; }));
    EXPECT_EQ(dialogText(), StringTable::fill(STRING.text("down_zip_str", 1), {"50M"}));
    native->downLen = 30;
    ASSERT_TRUE(harness->tap("update_dialog/right_btn"));
    ASSERT_EQ(native->count("downZipFileBuyUrl"), 1u);
    EXPECT_EQ(native->callsOf("downZipFileBuyUrl")[0].args,
              (std::vector<std::string>{"http://127.0.0.1:1/p.zip", "updata.zip"}));
    auto* info = dynamic_cast<engine::Label*>(harness->find("info_text"));
    auto* speed = dynamic_cast<engine::Label*>(harness->find("speed_text"));
    ASSERT_NE(info, nullptr);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(info->getString(), "说明");
    EXPECT_EQ(speed->getString(), "0B/S");

    // Fifteen polls that bring 30 bytes each: 450 bytes over 0.45 s.
    ASSERT_TRUE(pumpUntil([&] { return native->count("getDownLen") == 1; }));
    // The speed text changes at the fifteenth poll, so the loop checks before each step that it
    // still shows the starting value. Polls 2 to 15 add 14 times 30 bytes to the first 30.
    for (int poll = 2; poll <= 15; ++poll) {
        EXPECT_EQ(speed->getString(), "0B/S");
        native->downLen += 30;
        harness->step(0.03f);
    }
    ASSERT_EQ(native->count("getDownLen"), 15u);
    EXPECT_EQ(speed->getString(), "1000B/S");
    // Half of 52428800 bytes fills half of the 680 wide bar, which is 340. Three halves would give
    // 1020 and are cut to 680.
    native->downLen = 26214400;
    harness->step(0.03f);
    EXPECT_FLOAT_EQ(splash->barWidth(), 340);
    native->downLen = 3 * 26214400LL;
    harness->step(0.03f);
    EXPECT_FLOAT_EQ(splash->barWidth(), 680) << "clamped";

    native->downLen = engine::NativeSide::kFailed;
    harness->step(0.03f);
    EXPECT_EQ(dialogText(), STRING.text("down_zip_str", 4));
    EXPECT_NE(splash->bar, nullptr) << "the bar stays where it was";
    EXPECT_EQ(native->count("getMd5ByFile"), 0u);
    // The count is taken after the failure, and 0.3 s would be time for ten more polls at the pace
    // used above.
    const size_t polls = native->count("getDownLen");
    harness->step(0.3f);
    EXPECT_EQ(native->count("getDownLen"), polls) << "polling stopped";
}

struct SizeOffer {
    const char* what;
    const char* filesize;  // the field's JSON text; null leaves it out
    const char* text;      // the size in the offer
    int64_t limit;         // the download's bound
};

// For 12582912 bytes a tenth more is 13841203.2, rounded up to 13841204. For 1000 bytes a tenth is
// far below a megabyte, so 1048576 is added instead. A size of 0 is shown as 0KB yet bounded like
// a missing one.
TEST_F(UpdateTest, TheOfferedSizeAndTheDownloadBoundFollowFilesize) {
    const SizeOffer rows[] = {
        {"absent", nullptr, "50M", UpdateManager::kUnannouncedLimit},
        {"zero", "0", "0KB", UpdateManager::kUnannouncedLimit},
        {"as text", "\"12582912\"", "12M", 13841204},  // 10 % more, rounded up
        {"small", "1000", "0KB", 1000 + 1024 * 1024},   // at least a megabyte more
    };
    auto native = useRecordingNative();
    for (const SizeOffer& r : rows) {
        SCOPED_TRACE(r.what);
        engine::Director::instance().reset();
        native->downLen = 0;
        std::string reply = R"({"status": 1, "download": "http://h/p.zip")";
        if (r.filesize) reply += std::string(R"(, "filesize": )") + r.filesize;
        server->setReply("android", "check_update", reply + "}");
        auto splash = startSplash();
        ASSERT_TRUE(pumpUntil([&] { return dialog() != nullptr; }));
        EXPECT_EQ(dialogText(), StringTable::fill(STRING.text("down_zip_str", 1), {r.text}));
        ASSERT_TRUE(harness->tap("update_dialog/right_btn"));
        EXPECT_EQ(native->downloadLimit, r.limit);
        // Bytes against a total of 0 leave the bar empty rather than dividing by it.
        native->downLen = 500;
        harness->step(0.03f);
        EXPECT_GE(splash->barWidth(), 0);
        EXPECT_LE(splash->barWidth(), UpdateManager::kBarFullWidth);
        if (std::string(r.what) == "zero") {
            EXPECT_EQ(splash->barWidth(), 0);
        }
    }
}

// The digest in the reply equals the one the recording side returns, so the flow gets past the
// check without a real download. Unpacking progress is measured against the announced 1000 bytes:
// 500 gives 340, and 5000 is held at 680.
TEST_F(UpdateTest, UnpackProgressAndMarksWithTheRecordingNativeSide) {
    auto native = useRecordingNative();
    native->md5 = "abc";
    writeZip(writable / "updata.zip", {{"res/a.txt", "a"}});  // as the download left it
    server->setReply("android", "check_update",
                     R"({"status": 1, "filesize": "1000", "download": "http://h/p.zip", "md5sum": "abc",
                         "version": 6, "client_version": "2.0.0"})");
    auto splash = startSplash();
    acceptOffer();
    harness->step(1.0f / 60);
    native->downLen = engine::NativeSide::kComplete;
    harness->step(0.03f);
    ASSERT_EQ(native->count("UnzipFiles"), 1u);
    EXPECT_EQ(native->callsOf("getMd5ByFile").at(0).args[0], (writable / "updata.zip").string());
    EXPECT_EQ(native->callsOf("UnzipFiles")[0].args,
              (std::vector<std::string>{(writable / "updata.zip").string(), writable.string()}));
    auto* text = dynamic_cast<engine::Label*>(harness->find("loading_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), STRING.text("is_decompression"));
    native->unzipLen = 500;
    harness->step(0.03f);
    EXPECT_FLOAT_EQ(splash->barWidth(), 340);
    native->unzipLen = 5000;
    harness->step(0.03f);
    EXPECT_FLOAT_EQ(splash->barWidth(), 680);
    EXPECT_EQ(mark(UpdateManager::versionKey()), "1") << "nothing stored before unpacking is done";

    // The marks change and the archive is removed in the step that sees the unpacking complete.
    // The numeric version 6 is stored as text.
    native->unzipLen = engine::NativeSide::kComplete;
    harness->step(0.03f);
    EXPECT_EQ(mark(UpdateManager::versionKey()), "6");
    EXPECT_EQ(mark(UpdateManager::kShowVersionKey), "2.0.0");
    ASSERT_EQ(native->count("removeFile"), 1u);
    EXPECT_EQ(native->callsOf("removeFile")[0].args[0], (writable / "updata.zip").string());
    EXPECT_EQ(splash->barWidth(), 0) << "the ticks' bar starts empty";
    for (int i = 0; i < 10; ++i) harness->step(0.03f);
    EXPECT_TRUE(atSignIn());
}

// Status 3 leads to the installer and not to unpacking: the package is saved under another file
// name, no digest is asked for, and the version mark stays at 1.
TEST_F(UpdateTest, FullPackageIsDownloadedAndHandedToTheInstaller) {
    auto native = useRecordingNative();
    server->setReply("android", "check_update",
                     R"({"status": 3, "force_download": "http://h/full.apk", "info": "请安装新的游戏包"})");
    auto splash = startSplash();
    ASSERT_TRUE(pumpUntil([&] { return dialog() != nullptr; }));
    EXPECT_EQ(dialogText(), "请安装新的游戏包");
    auto* right = dynamic_cast<engine::Label*>(harness->find("update_dialog/right_btn_label"));
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->getString(), STRING.text("down_zip_str", 5));
    ASSERT_TRUE(harness->tap("update_dialog/right_btn"));
    harness->step(1.0f / 60);
    EXPECT_EQ(native->callsOf("downZipFileBuyUrl").at(0).args,
              (std::vector<std::string>{"http://h/full.apk", "vintrel.apk"}));
    native->downLen = engine::NativeSide::kComplete;
    harness->step(0.03f);
    ASSERT_EQ(native->count("installAPK"), 1u);
    EXPECT_EQ(native->callsOf("installAPK")[0].args[0], (writable / "vintrel.apk").string());
    EXPECT_EQ(native->count("getMd5ByFile"), 0u);
    // The same span of time takes the ticks to the sign-in after a patch, so still being on the
    // splash scene here shows that they were not started.
    harness->step(0.3f);
    EXPECT_EQ(running(), splash.get()) << "the client stays on the splash scene";
    EXPECT_NE(splash->bar, nullptr);
    EXPECT_EQ(splash->tickCount(), 0);
    EXPECT_EQ(mark(UpdateManager::versionKey()), "1");
}

TEST_F(UpdateTest, OfferLeftButtonEndsTheClientWithoutStoring) {
    auto native = useRecordingNative();
    server->setReply("android", "check_update", R"({"status": 1, "download": "http://h/p.zip"})");
    startSplash();
    ASSERT_TRUE(pumpUntil([&] { return dialog() != nullptr; }));
    ASSERT_TRUE(harness->tap("update_dialog/left_btn"));
    EXPECT_TRUE(engine::Director::instance().isEnded());
    EXPECT_EQ(native->count("downZipFileBuyUrl"), 0u);
    EXPECT_EQ(mark(UpdateManager::versionKey()), "1");
}

}  // namespace
