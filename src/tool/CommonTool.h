// CommonTool: the stateless helpers every screen shares: request text, the chat buffer and
// chat markup, hit tests, the background swap, layouts, fades and pop-ins, time and number
// formats, the role-name generator and frame-strip animations.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Types.h"
#include "tool/JsonRead.h"

namespace engine {
class Node;
class Layer;
}  // namespace engine

// One segment of a chat line: plain text, or a brace group with its link numbers.
struct ChatSegment {
    std::string str;
    std::optional<double> num_1;
    std::optional<double> num_2;
    bool operator==(const ChatSegment&) const = default;
};

// The role-name part lists (given names and family names of each gender).
struct RoleNameLists {
    std::vector<std::string> man_name_first, man_name_last;
    std::vector<std::string> woman_name_first, woman_name_last;
};

namespace CommonTool {

// --- request text ---
// base, path, then name=value& for every field whose value is set (not null). Names and values
// are form-encoded so that typed text can never add or override a field.
std::string tableToUrl(std::string_view base, std::string_view path, const json& fields);
std::string tableToString(const json& fields);
// Form encoding of one name or value: unreserved characters kept, every other byte as %XX.
std::string urlEncode(std::string_view text);

// --- chat ---
// Keeps the chat buffer at 30 entries: a full buffer drops its oldest entry. A buffer that is
// not a list is left as it is.
void addToChatMeg(json& list, json message);
inline constexpr size_t kChatBufferSize = 30;
// Cuts a chat text into plain runs and brace groups ("ab{1,Name,77}cd" gives "ab", then "Name"
// with 1 and 77, then "cd"). Text from other players: any input is safe.
std::vector<ChatSegment> stringToTable(std::string_view text);

// --- lists and texts ---
// The pieces between occurrences of sep, the last piece included.
std::vector<std::string> string_split(std::string_view text, char sep);
// How many of the keys "1", "2", ... are present one after another from "1"; an array's size.
size_t table_num(const json& obj);

// --- hit tests ---
// Strictly inside the node's box around its position (anchor taken as the centre, scale and
// parents ignored); the point is in the node's parent's space.
bool containPointBuyNode(float x, float y, const engine::Node& node);
// Strictly inside the box of size around (cx, cy), shrunk by 10 points on each side.
bool containPointBuySize(float x, float y, float cx, float cy, engine::Size size);
float distance(engine::Vec2 p1, engine::Vec2 p2);

// --- formats ---
// "hh:mm:ss" and the days split off when the hours pass 24 (exactly 24 hours stays "24:00:00").
// Negative seconds read as 0.
std::pair<std::string, long long> secondTotime(long long seconds);
// n as it is up to 10000; above, the whole ten-thousands followed by the unit word.
std::string NumToTenThousand(double n, std::string_view unitWord);
// The same with the unit word of the text table (ten_thousand).
std::string NumToTenThousand(double n);
// Characters 12 to 17 (counted from 1) as rrggbb in hex; white when they are not there or are
// not hex digits.
engine::Color3B ToColorByString(std::string_view text);

// --- scene ---
// Swaps the running scene's background layer (tag BACKGROUND_LAYER_TAG of APP_DATA) for this
// one, at z-order 0: how the home city and the maps replace one another.
void changeBackgroundLayer(const std::shared_ptr<engine::Node>& layer);
// Removes the node from its parent (the last step of an action sequence).
void nodeActionFinish(engine::Node* node);

// A layout, as the layout loader finds it (a patch at <writable>/res/layout/<file> first, the
// shipped copy when the patch is missing or broken). Null (logged) when neither loads.
std::shared_ptr<engine::Node> loadLayout(const std::string& file);
// Name banner: the text on a stretched banner at the position (top centre by default), added
// to the running scene at z-order 40; it fades in, stays and removes itself after 1.6 s.
void mapNameBox(const std::string& text, std::optional<engine::Vec2> position = std::nullopt);

// --- fades and pop-ins (every callback runs as an action of the node, so never after it) ---
// Every descendant (not the node) goes transparent and fades in over 0.3 s.
void FadeIn(engine::Node* node);
// The node and every descendant fade out over 0.2 s; then done, if given.
void FadeOut(engine::Node* node, std::function<void()> done = nullptr);
// FadeOut, then the node leaves its parent, unless it has gone already.
void FadeOutAndRemove(engine::Node* node);
// The child tagged 9876 (the touch blocker's veil) goes transparent and fades to 136 in 0.3 s.
void KillFadeIn(engine::Node* node);
inline constexpr int kKillVeilTag = 9876;
// Pop-in: scale 0 to 1.2, 0.95 and 1 in 0.4925 s.
void ScaleShow(engine::Node* node);
// Shrinks to nothing in 0.2 s, then done.
void ScaleExit(engine::Node* node, std::function<void()> done);
// Falling coins: random(1..n) + 50 sprites of the frame that fall, bounce and remove
// themselves. The caller adds the layer.
std::shared_ptr<engine::Layer> DropEffect(const std::string& frameName = "silver.png", int n = 120);
// Plays a strip picture of count frames laid out in columns, delay seconds each, then done.
std::shared_ptr<engine::FiniteTimeAction> PlayFrameAction(const std::string& imageFile, int columns,
                                                          int count, float delay,
                                                          std::function<void()> done);

// --- role names ---
// A random name of the gender: given name then family name, at most 15 bytes. The generator is
// seeded once per run and draws at most 100 times; empty when no draw fits.
std::string createRoleNmae(bool male, const RoleNameLists& lists);
inline constexpr size_t kRoleNameMaxBytes = 15;
inline constexpr int kRoleNameMaxDraws = 100;

// The one random generator of the helpers, seeded once per run.
std::mt19937& randomEngine();
// A whole number from lo to hi, both included.
int random(int lo, int hi);

}  // namespace CommonTool
