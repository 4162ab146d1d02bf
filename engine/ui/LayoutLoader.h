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

// A layout resolved and parsed once, to build many copies of (the rows of one list): a file that
// changes on disk afterwards is read again by the next prepare, not by this template.
class LayoutTemplate {
public:
    LayoutTemplate(std::shared_ptr<const void> doc, std::string source, std::string path)
        : doc_(std::move(doc)), source_(std::move(source)), path_(std::move(path)) {}
    // A fresh widget tree; null (with the error logged) when the file holds no buildable widget.
    WidgetPtr build() const;
    const std::string& path() const { return path_; }

private:
    std::shared_ptr<const void> doc_;  // the parsed JSON document
    std::string source_;
    std::string path_;
};
using LayoutTemplatePtr = std::shared_ptr<const LayoutTemplate>;

class LayoutLoader {
public:
    // Maps a layout name to the file to read; nullopt when there is none.
    using Resolver = std::function<std::optional<std::string>(const std::string& name)>;
    // The text shown for a `textKey` (the app's text table).
    using TextHook = std::function<std::string(const std::string& key)>;
    // Where a widget `pin`ned to an edge goes: edge is -1, 0 or 1 on each axis (left/bottom,
    // none, right/top); position is the layout's, in design points.
    using PinHook = std::function<Vec2(Vec2 position, Vec2 edge)>;

    // Replaces the lookup (a test recording what is read); null restores the default.
    static void setResolver(Resolver resolver);
    // The default lookup asks FileUtils for res/layout/<name>: the writable folder's patched
    // copy first, then the shipped file. A name may also be given as "layout/<name>".
    static std::optional<std::string> resolve(const std::string& name);

    // Without a hook a `textKey` leaves the widget's `text`, and a `pin` leaves the position.
    static void setTextHook(TextHook hook);
    static void setPinHook(PinHook hook);

    static LayoutResult loadFile(const std::string& name);
    // `source` names the text in errors.
    static LayoutResult loadString(const std::string& json, const std::string& source);
    // loadFile, with the error logged; null on failure.
    static WidgetPtr load(const std::string& name);
    // The file loadFile would read, parsed, for building many copies; null (logged) when it
    // cannot be found, read or parsed.
    static LayoutTemplatePtr prepare(const std::string& name);

    // Parsed files are kept by resolved path and read again when the file changes on disk;
    // this drops them all (tests, or after a patch replaced files in the same second).
    static void clearCache();
    // How many times a file was read and parsed since the last clearCache.
    static size_t parseCount();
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
