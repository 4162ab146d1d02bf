/*
 * Lists the help sections from the string table as rows that unfold in place. init builds the
 * frame and the list, then init_list fills one row per section and records its parts in rows_. A
 * click goes to toggle, which on opening has build_help create the body and on closing throws it
 * away, so a body exists just while its section is open. Section numbers count from 1 throughout,
 * while rows_ and the json arrays count from 0. Heights are computed from the answer's byte
 * length, not measured from drawn text, so the sizing and the placing of the parts must use the
 * same row count.
 */
#include "ui/setting/GameHelpLayer.h"

#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "dialog/KillMessageDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace {

// The picture kind is looked up from the normal image alone and applied to both, so the two images
// have to be of the same kind.
std::shared_ptr<engine::ui::Button> button(const std::string& normal, const std::string& pressed) {
    return engine::ui::Button::create(normal, pressed, {}, dialogkit::pictureKind(normal));
}

// Element 0 of a section holds its name; the question and answer pairs start at element 1.
const json& section(int n) { return jsonGet(STRING.get("gamehelp"), static_cast<size_t>(n - 1)); }

// Pairs are the section's elements after its title.
size_t pairCount(const json& s) { return s.is_array() && s.size() > 1 ? s.size() - 1 : 0; }

}  // namespace

// Adding 68 before dividing rounds up: 69 bytes give 1 row, 70 give 2, an empty answer 0. Bytes
// stand in for width, so 23 three-byte characters fill a row.
int GameHelpLayer::answerRows(const std::string& answer) {
    return static_cast<int>((answer.size() + kBytesPerRow - 1) / kBytesPerRow);
}

// Each pair takes 42 plus 30 per answer row, on top of a fixed 30. Answers of 100 and 50 bytes
// need 2 and 1 rows: 30 + 102 + 72 = 204. A section without pairs still gets 30.
static float bodyHeight(const json& s) {
    float h = 30;
    for (size_t k = 1; k <= pairCount(s); ++k) h += 42 + 30.0f * GameHelpLayer::answerRows(jsonStr(jsonGet(s, k), "answer"));
    return h;
}

float GameHelpLayer::addedHeight(const json& s) { return bodyHeight(s) + 15; }

void GameHelpLayer::init() {
    setName(typeName());
    addChild(KillMessageDialog::create(), -1);
    const engine::Vec2 centre = dialogkit::screenCentre();
    auto panel = dialogkit::picture("pop_bg_cube.png");
    panel->setName("panel");
    panel->setPosition(centre);
    addChild(panel);
    const engine::Size ps = panel->getContentSize();

    auto close = button("btn_close_0.png", "btn_close_1.png");
    close->setName("close_btn");
    close->setAnchorPoint({1, 1});
    close->setPosition(centre.x + ps.width / 2, centre.y + ps.height / 2);
    // The listener belongs to a child of this layer, so a strong pointer in it would form a cycle
    // and keep the layer alive. The locked pointer also holds the layer until the handler is done.
    std::weak_ptr<GameHelpLayer> w = shared();
    close->addClickEventListener([w](engine::ui::Widget*) {
        auto me = w.lock();
        if (!me) return;
        kit::playClick();
        me->removeFromParent();
    });
    addChild(close, 2);

    list_ = engine::ui::ListView::create();
    list_->setName("help_list");
    list_->setDirection(engine::ui::ScrollView::Direction::Vertical);
    list_->setBounceEnabled(false);
    list_->setContentSize({kListWidth, kListHeight});
    list_->setAnchorPoint({0.5f, 0.5f});
    list_->setPosition(centre);
    addChild(list_, 1);
    init_list();
}

void GameHelpLayer::init_list() {
    // Forgets the old rows together with their items, so every section starts closed after a
    // refill.
    rows_.clear();
    list_->removeAllItems();
    std::vector<int> sections;
    for (int n = 1; n <= kSections; ++n) sections.push_back(n);
    kit::fillListNow<int>(*list_, typeName(), kRow, sections, [this](engine::ui::Widget& line, const int& n, size_t) {
        Row r;
        r.row = std::dynamic_pointer_cast<engine::ui::Layout>(line.self());
        engine::Node* bar = engine::ui::findWidget(&line, "title_bar");
        auto* toggle = engine::ui::findWidgetAs<engine::ui::Button>(&line, "toggle");
        // A line lacking one of these parts adds no entry. Since toggle and row find section n at
        // rows_[n - 1], the row layout must contain all three.
        if (!r.row || !bar || !toggle) return;
        r.bar = bar->self();
        r.toggle = std::static_pointer_cast<engine::ui::Button>(toggle->self());
        if (auto* title = engine::ui::findWidgetAs<engine::ui::Text>(bar, "title")) {
            title->setString(jsonStr(jsonGet(section(n), size_t{0}), "name"));
            const engine::Size bs = bar->getContentSize();
            title->setPosition(bs.width / 2, bs.height / 2);
        }
        kit::onCell<GameHelpLayer>(line, "toggle", weak(), [n](GameHelpLayer& me) { me.toggle(n); });
        rows_.push_back(std::move(r));
    });
}

std::pair<engine::NodePtr, float> GameHelpLayer::build_help(int n) {
    const json& s = section(n);
    const float height = bodyHeight(s);
    auto body = engine::ui::ImageView::create("huangdi.png", dialogkit::pictureKind("huangdi.png"));
    body->setName("body");
    body->setScale9Enabled(true);
    body->setContentSize({kBodyWidth, height});
    std::vector<const json*> pairs;
    for (size_t k = 1; k <= pairCount(s); ++k) pairs.push_back(&jsonGet(s, k));
    // The pairs stack down the body: each bar hangs 5 points below what is above it, and its
    // answer's box, as tall as its rows, 5 points below the bar.
    float top = height;
    // The callback carries top from pair to pair, so the pairs must be visited in order. With y
    // growing upwards, a 204-high body and bars 32 high, the first bar hangs from 199 and its
    // two-row answer from 162, leaving top at 102; the second pair ends at 30, the fixed part of
    // the height.
    const auto rows = kit::buildRows<const json*>(typeName(), kAnswer, pairs, [&top](engine::ui::Widget& row, const json* const& pair, size_t) {
        auto* bar = engine::ui::findWidget(&row, "ask_bar");
        if (!bar) return;
        bar->setPosition(kBodyWidth / 2, top - 5);
        const engine::Size bs = bar->getContentSize();
        if (auto* ask = engine::ui::findWidgetAs<engine::ui::Text>(bar, "ask")) {
            ask->setString(jsonStr(*pair, "ask"));
            ask->setPosition(bs.width / 2, bs.height / 2);
        }
        const int lines = answerRows(jsonStr(*pair, "answer"));
        const float barBottom = top - 5 - bs.height;
        if (auto* answer = engine::ui::findWidgetAs<engine::ui::Text>(&row, "answer")) {
            answer->setString(jsonStr(*pair, "answer"));
            answer->setTextAreaSize({kAnswerWidth, 30.0f * lines});
            answer->setPosition(kBodyWidth / 2 - bs.width / 2, barBottom - 5);
        }
        top = barBottom - 5 - 30.0f * lines;
    });
    // The parts go onto the body itself, named by their pair: a stand-in picture shows its name
    // only where no text lies on it directly, and the answers do.
    for (size_t k = 0; k < rows.size(); ++k)
        for (const char* part : {"ask_bar", "answer"})
            if (engine::Node* found = engine::ui::findWidget(rows[k].get(), part)) {
                // Holds the part while it has no parent; without this pointer, removal could
                // destroy it before it is added to the body.
                engine::NodePtr keep = found->self();
                keep->removeFromParent();
                // The parts of all pairs now share one parent, so the pair number keeps their
                // names distinct.
                keep->setName(std::string(part) + "_" + std::to_string(k + 1));
                body->addChild(keep);
            }
    // The extra 15 is the margin around the body in the opened row, and the sum has to agree with
    // addedHeight.
    return {body, height + 15};
}

engine::Node* GameHelpLayer::row(int n) const {
    return n >= 1 && n <= static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(n - 1)].row.get() : nullptr;
}

// r.body doubles as the open flag: null means closed. Numbers outside the filled rows are ignored.
void GameHelpLayer::toggle(int n) {
    if (n < 1 || n > static_cast<int>(rows_.size())) return;
    Row& r = rows_[static_cast<size_t>(n - 1)];
    const engine::Size size = r.row->getContentSize();
    if (!r.body) {
        auto [body, added] = build_help(n);
        r.body = body;
        r.added = added;
        r.body->setAnchorPoint({0, 0});
        // Of the 15 points of margin, 7 lie below the body and 8 above it.
        r.body->setPosition(0, 7);
        r.row->addChild(r.body);
        r.row->setContentSize({size.width, size.height + added});
        // The row grows at its top edge, so the bar and toggle move up by the same amount to stay
        // there. A row 50 high with 219 added becomes 269.
        r.bar->setPositionY(r.bar->getPositionY() + added);
        r.toggle->setPositionY(r.toggle->getPositionY() + added);
        r.toggle->loadTextures("helphide0.png", "helphide1.png", {}, dialogkit::pictureKind("helphide0.png"));
    } else {
        r.body->removeFromParent();
        r.body.reset();
        // Takes off the stored amount instead of computing it again, so the row returns to the
        // height it had before opening.
        r.row->setContentSize({size.width, size.height - r.added});
        r.bar->setPositionY(r.bar->getPositionY() - r.added);
        r.toggle->setPositionY(r.toggle->getPositionY() - r.added);
        r.toggle->loadTextures("helpshow0.png", "helpshow1.png", {}, dialogkit::pictureKind("helpshow0.png"));
        r.added = 0;
    }
    // A row's size has changed in either branch, and the rows around it have to be placed anew.
    list_->requestDoLayout();
}
