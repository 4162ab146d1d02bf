// Headless pictures of the kit for people to look at; the test itself checks sampled pixels.
#include <filesystem>

#include "DialogFixture.h"
#include "dialog/CommonDialog.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/DropHintLayer.h"
#include "dialog/HttpWaitDialog.h"

namespace {

class Screenshot : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        std::filesystem::create_directories("screenshots");
        // A light backdrop, so that the veil's dimming shows in the samples.
        scene()->addChild(engine::LayerColor::create(engine::Color4B(200, 200, 200, 255)), -1);
    }
    void shoot(const std::string& name) {
        std::string file = "screenshots/" + name + ".png";
        ASSERT_TRUE(harness->screenshot(file));
        EXPECT_GT(std::filesystem::file_size(file), 0u);
    }
    // A corner far from every panel: the backdrop, dimmed or not.
    bool dimmed() { return harness->pixelAt({20, 20}).r < 150; }
};

TEST_F(Screenshot, ConfirmDialog) {
    auto dialog = ConfirmDialog::create("您的登录已失效，请重新登录。");
    scene()->addChild(dialog, 20);
    dialog->setFunc("确定", "relogin");
    harness->run(0.4f);
    EXPECT_TRUE(dimmed());
    shoot("confirm_dialog");
}

TEST_F(Screenshot, CommonDialogWithThreeButtons) {
    auto box = CommonDialog::create("发现新版本，是否立即更新？");
    box->setLeftBtn("更新", [] {});
    box->setCentreBtn("稍后", [] {});
    box->setRightBtn("退出", [] {});
    scene()->addChild(box, 50);
    harness->run(0.1f);
    EXPECT_TRUE(dimmed());
    shoot("common_dialog");
}

TEST_F(Screenshot, SpinnerOnceShown) {
    createHttpWaitDialog();
    harness->run(0.1f);
    EXPECT_FALSE(dimmed());
    harness->run(0.3f);
    EXPECT_TRUE(dimmed());
    shoot("http_wait_dialog");
}

TEST_F(Screenshot, DropList) {
    auto drop = DropHintLayer::create({{"gold.png", "x100", 0.7f}, {"silver.png", "x2000", 0.7f}, {"act.png", "x5", 1}});
    scene()->addChild(drop, 20);
    harness->run(0.6f);
    EXPECT_FALSE(dimmed());
    shoot("drop_list");
}

}  // namespace
