#pragma once
#include <string>
#include <string_view>

// MD5 (RFC 1321) of the bytes, as 32 lower-case hex digits. Used only to hash device ids the way
// the ad services expect; not for anything that needs to be secure.
std::string Md5Hex(std::string_view bytes);
