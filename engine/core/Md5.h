#pragma once
#include <string>
#include <string_view>

namespace engine {

// MD5 (RFC 1321) of the bytes, as 32 lower-case hex digits. For ids that outside services expect
// hashed this way (the ad services' device ids); not for anything that needs to be secure.
std::string Md5Hex(std::string_view bytes);

}  // namespace engine
