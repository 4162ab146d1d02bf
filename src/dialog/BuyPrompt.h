// The buy prompts: a refusal text about missing diamonds, stamina or silver becomes a
// confirmation dialog whose action opens the matching purchase screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

class ConfirmDialog;

struct BuyPromptRule {
    const char* textKey;    // the refusal text looked for
    bool exact;             // the message must equal it, not merely contain it
    const char* promptKey;  // the prompt's text
    const char* routerKey;  // the screen its action opens
};

// The rules, in the order they are tested.
const std::vector<BuyPromptRule>& buyPromptRules();
// The first rule the message meets; null for an ordinary toast.
const BuyPromptRule* findBuyPrompt(const std::string& message);
// Shows the rule's prompt over the running scene at z-order 60, with "buy_shop" bound to the
// rule's router key (the last prompt made wins). Null without a running scene.
std::shared_ptr<ConfirmDialog> showBuyPrompt(const BuyPromptRule& rule);

inline constexpr int kBuyPromptZ = 60;
