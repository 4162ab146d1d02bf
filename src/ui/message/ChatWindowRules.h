// The chat window's decisions as plain functions: where the tab marker stands, what a touch in
// the channel picker's column does, the fields and refusals of a send per channel, and the echo
// of an own private line.
#pragma once

#include <span>
#include <string>

#include "base/Refusal.h"
#include "engine/base/Types.h"
#include "tool/ChatLine.h"
#include "tool/JsonRead.h"

namespace chatWindow {

inline constexpr int kTabs = 5;
inline constexpr float kMarkerY = 606;
// Under tab t (1 to 5).
float markerX(int tab);
// The meg_send_type entry each tab shows as its caption.
int tabCaption(int tab);

// Send channels, as snderType.
enum Channel { World = 1, Nation = 2, Private = 3 };
// Entries of meg_send_type and MEG_COLOR that the channel button shows.
struct ChannelLook {
    int text;
    int colour;
};
ChannelLook channelLook(int snderType);

// The picker's column: x 118 to 235. The button row, and while open the three channel rows.
enum class PickerZone { None, Button, World, Nation, Private };
PickerZone pickerZone(engine::Vec2 at, bool open);

// The message field beside a name label of width w (0: no label).
struct FieldPlace {
    float x, width;
};
inline constexpr float kFieldX = 238, kFieldY = 160, kFieldWidth = 590, kFieldHeight = 27;
FieldPlace fieldPlace(float nameWidth);

// "chat"/"send" fields of a channel.
json sendFields(int snderType, const std::string& message, const json& uid);
// What a refused send shows on that channel.
std::span<const kit::Refusal> sendRefusals(int snderType);

// The kind-101 echo of an own private line, in the stored form: "you ", "ID_119 ", the target as
// a player link, "say", and the text as typed.
struct EchoTexts {
    std::string you, to, say;
};
json echoRecord(const std::string& text, const std::string& name, const json& uid, const EchoTexts& texts);

}  // namespace chatWindow
