// The transport's one redaction point: credential values never reach the console.
#pragma once

#include <string>
#include <string_view>

// Blanks the value of every credential field in a printed address, form body or JSON reply:
// passwords, the session token, `sid` and the distribution-SDK tokens. `token_uid` (the account
// id) and every other field stay as they are.
std::string redactCredentials(std::string_view line);

// True for a field name whose value is a credential.
bool isCredentialField(std::string_view name);

inline constexpr const char* kRedacted = "***";
