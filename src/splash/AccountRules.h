// The checks of the account forms: which hint a typed account, password and mobile number get.
#pragma once

#include <string>
#include <string_view>

namespace AccountRules {

inline constexpr size_t kMinBytes = 4;
inline constexpr size_t kMaxBytes = 16;
inline constexpr size_t kMobileBytes = 11;

// 4 to 16 bytes, ASCII letters and digits only.
bool isAccountText(std::string_view text);
// Empty, or exactly 11 ASCII digits.
bool isMobileText(std::string_view text);

// The text key of the first rule the form breaks, in the order account, password, mobile;
// empty when the form may be sent. The mobile rule applies only when a mobile text is given.
std::string firstFailure(std::string_view account, std::string_view password,
                         const std::string* mobile = nullptr);

}  // namespace AccountRules
