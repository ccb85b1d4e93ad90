#pragma once
// Which way a packet travels: client to server or server to client.
#include <cstdint>

namespace RunTime {

enum class PacketType : std::uint8_t { Undefined = 0, ClientToServer = 1, ServerToClient = 2 };

} // namespace RunTime
