/*
 * Stateless rules: coordinates, tab numbers and channel numbers go in, and places, table entries
 * and JSON come out, so ChitChatLayer keeps all the state. A channel number outside the enum gets
 * the world look and plain message fields, but sendRefusals gives it the table of the other
 * channels.
 */
#include "ui/message/ChatWindowRules.h"

namespace chatWindow {

namespace {

constexpr float kPickerLeft = 118, kPickerRight = 235;

constexpr kit::Refusal kWorld[] = {{2, {"msg_not_null"}},       {3, {"msg_too_long"}},  {4, {"send_too_fast"}},
                                   {5, {"no_country_no_func"}}, {6, {"chars_lv50_vip1"}}};
// On the nation and private channels the server says why itself.
constexpr kit::Refusal kOthers[] = {{2, {"msg_not_null"}},
                                    {3, {"msg_too_long"}},
                                    {4, {"send_too_fast"}},
                                    {5, {"no_country_no_func"}},
                                    {6, {"msg", kit::HintForm::ReplyMsg}}};

// Both ends count, so where two zones share an edge the order of the tests decides.
bool within(float v, float lo, float hi) { return v >= lo && v <= hi; }

}  // namespace

// Tab 1 stands at 186 and each further tab 128 to the right: tab 3 gives 186 + 256 = 442.
float markerX(int tab) { return 186.f + 128.f * static_cast<float>(tab - 1); }

// Tabs 2 and 3 are crossed: tab 2 shows entry 3. A tab outside 1 to 5 gets entry 1.
int tabCaption(int tab) {
    static constexpr int kCaption[] = {1, 3, 2, 4, 5};
    return tab >= 1 && tab <= kTabs ? kCaption[tab - 1] : 1;
}

ChannelLook channelLook(int snderType) {
    switch (snderType) {
        case Nation: return {3, 7};
        case Private: return {2, 2};
        default: return {1, 1};
    }
}

// The button row answers whether the picker is open or not, the other rows only while it is open.
// On shared edges the earlier test wins: y 180 is Button, 254 World, 216 Nation.
PickerZone pickerZone(engine::Vec2 at, bool open) {
    if (!within(at.x, kPickerLeft, kPickerRight)) return PickerZone::None;
    if (within(at.y, 142, 180)) return PickerZone::Button;
    if (!open) return PickerZone::None;
    if (within(at.y, 254, 292)) return PickerZone::World;
    if (within(at.y, 216, 254)) return PickerZone::Nation;
    if (within(at.y, 180, 216)) return PickerZone::Private;
    return PickerZone::None;
}

// The right edge stays at 238 + 590 = 828. A label 90 wide gives x 328 and width 500; a negative
// width counts as 0.
FieldPlace fieldPlace(float nameWidth) {
    const float w = nameWidth > 0 ? nameWidth : 0;
    return {kFieldX + w, kFieldWidth - w};
}

json sendFields(int snderType, const std::string& message, const json& uid) {
    switch (snderType) {
        case Nation: return {{"country", 1}, {"message", message}};
        case Private: return {{"message", message}, {"uid", uid}};
        default: return {{"message", message}};
    }
}

std::span<const kit::Refusal> sendRefusals(int snderType) {
    if (snderType == World) return kWorld;
    return kOthers;
}

json echoRecord(const std::string& text, const std::string& name, const json& uid, const EchoTexts& texts) {
    json target = {{"str", name}, {"num_1", 1}};
    // A target id that is no exact number makes no link: the name is drawn, its tap does nothing.
    if (auto id = chat::exactId(chat::chatKind(uid))) target["num_2"] = *id;
    return {{"type", chat::kOwnPrivateKind},
            {"message", json::array({{{"str", texts.you + " "}, {"num_1", 1}},
                                     {{"str", texts.to + " "}},
                                     std::move(target),
                                     {{"str", texts.say}},
                                     {{"str", text}}})}};
}

}  // namespace chatWindow
