/*
 * Gives scripts three ways into the protobuf schemas by name: making a record, getting a table of
 * constructors for a schema file, and getting a table of an enumeration's numbers. Each looks its
 * name up in the pool from Schemas() and passes the result through Found, so an unknown name ends
 * as a script error. Both ways of making a record meet in NewRecord, which hands it out as a
 * RecordView that owns it.
 */
#include "game/shell/records/PbModule.h"

#include "game/shell/Names.h"
#include "game/shell/records/FieldValues.h"
#include "game/shell/records/LuaRecords.h"
#include "qelm/engine/data.pb.h"
#include "qelm/server/rpc.pb.h"
#include "qelm/tarnwick/campaign.pb.h"
#include "qelm/tarnwick/daily_dungeon.pb.h"
#include "qelm/tarnwick/data_pack.pb.h"
#include "qelm/tarnwick/inventory.pb.h"
#include "qelm/tarnwick/market.pb.h"
#include "qelm/tarnwick/save.pb.h"

namespace QELM::TarnWick {
namespace {

namespace Meta = qelm::tarnwick::proto;
using Lua::Bind;

/// The linker drops a schema file that no code names. These import all the others.
const google::protobuf::DescriptorPool& Schemas() {
    const Records::RecordType* const roots[] = {qelm::engine::proto::DataFile::descriptor(),
                                                qelm::server::proto::RpcRequest::descriptor(),
                                                Meta::CampaignData::descriptor(),
                                                Meta::DataPack::descriptor(),
                                                Meta::DungeonData::descriptor(),
                                                Meta::InventoryData::descriptor(),
                                                Meta::MarketData::descriptor(),
                                                Meta::SaveFile::descriptor()};
    // The generated types share one pool, so the first root's pool finds the types of the others
    // too.
    return *roots[0]->file()->pool();
}

template <typename T>
const T& Found(const T* found, const char* kind, const std::string& name) {
    if (!found) {
        throw Lua::ScriptError(fmt::format("there is no {} \"{}\"", kind, name));
    }
    return *found;
}

// Takes ownership before it fills in the fields, so that a failing Assign frees the half-made
// record. Nil fields leave the record empty. The type must come from the generated pool, as it
// does for both callers, since the generated factory has prototypes for no other.
RecordView NewRecord(const Records::RecordType& type, const Value& fields) {
    const std::shared_ptr<Records::Record> record(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(&type)->New());
    if (!fields.IsNil()) {
        FieldValues::Assign(*record, fields);
    }
    return RecordView(record);
}

RecordView New(const std::string& typeName, const Value& fields) {
    return NewRecord(Found(Schemas().FindMessageTypeByName(typeName), "message", typeName), fields);
}

Value ConstructorsOfFile(const std::string& fileName) {
    const auto& file = Found(Schemas().FindFileByName(fileName), "schema file", fileName);
    Value::Record constructors;
    // Covers top-level messages only; a nested one is reached through New by its full name.
    for (int i = 0; i < file.message_type_count(); ++i) {
        const Records::RecordType* type = file.message_type(i);
        const std::function construct = [type](Value fields) { return NewRecord(*type, fields); };
        constructors.emplace_back(type->name(), Platform::ToValue(construct));
    }
    return Value(std::move(constructors));
}

Value MembersOfEnum(const std::string& typeName) {
    const auto& type = Found(Schemas().FindEnumTypeByName(typeName), "enumeration", typeName);
    Value::Record members;
    for (int i = 0; i < type.value_count(); ++i) {
        // The number declared in the schema, which need not equal the position i.
        members.emplace_back(type.value(i)->name(), type.value(i)->number());
    }
    return Value(std::move(members));
}

}  // namespace

void AddPbModule(Lua::State& state) {
    BindRecords(state);
    // The three functions are made when the loader runs, not here, so the state must still exist
    // then.
    state.AddBuiltInModule("pb", [&state](const Lua::Arguments&) {
        return Value(Value::Record{{"new", state.NewFunction(Bind(New))},
                                   {"file", state.NewFunction(Bind(ConstructorsOfFile))},
                                   {"enum", state.NewFunction(Bind(MembersOfEnum))}});
    });
}

}  // namespace QELM::TarnWick
