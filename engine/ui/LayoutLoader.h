// Our layout files: a JSON widget tree (docs/layout-format.md) turned into widgets, and the
// lookups screens use to bind the widgets they need.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine::ui {

struct LayoutResult {
    WidgetPtr root;     // null on failure
    std::string path;   // the file that was read
    std::string error;  // names the file and the place; empty on success
    explicit operator bool() const { return root != nullptr; }
};

class LayoutLoader {
public:
    // Maps a layout name to the file to read; nullopt when there is none.
    using Resolver = std::function<std::optional<std::string>(const std::string& name)>;

    // Replaces the lookup (the app hands in its file utilities); null restores the default.
    static void setResolver(Resolver resolver);
    // The default lookup tries the writable folder's res/ first (hot update), then $HG_RES_DIR;
    // in each, layout/<name> before <name>. Empty: no writable folder.
    static void setWritablePath(const std::string& dir);
    static const std::string& writablePath();
    static std::optional<std::string> resolve(const std::string& name);

    static LayoutResult loadFile(const std::string& name);
    // `source` names the text in errors.
    static LayoutResult loadString(const std::string& json, const std::string& source);
    // loadFile, with the error logged; null on failure.
    static WidgetPtr load(const std::string& name);
};

// The first node named `name` below `root`, depth-first (a child, then its subtree, then the
// next child); names compare byte for byte. Null when absent.
Node* findWidget(Node* root, const std::string& name);
template <typename T>
T* findWidgetAs(Node* root, const std::string& name) {
    return dynamic_cast<T*>(findWidget(root, name));
}
// Segments separated by '/', each searched below the previous match.
Node* findWidgetByPath(Node* root, const std::string& path);
// Among the direct children (inside the inner container for scroll views).
Node* findChildByTag(Node* root, int tag);
// The names of `required` that findWidget cannot find below root, in the given order.
std::vector<std::string> missingWidgets(Node* root, const std::vector<std::string>& required);

}  // namespace engine::ui
