/*
 * Reaches the unknown fields of a packet's message through protobuf reflection.
 */
#include "GameMain/Scripts/Network/PacketBase.h"

#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

namespace RunTime {

google::protobuf::UnknownFieldSet* PacketBase::GetExtensionObject(bool createIfMissing) {
    google::protobuf::Message& m = Contract();
    const google::protobuf::Reflection* r = m.GetReflection();
    // Without createIfMissing an empty set is reported as null; otherwise the message's own set is
    // returned, and it stays owned by the message.
    if (!createIfMissing && r->GetUnknownFields(m).empty()) return nullptr;
    return r->MutableUnknownFields(&m);
}

} // namespace RunTime
