/*
 * Connects scripts to the managers, the RPC client, the event logger, the level source, the player
 * and the view adapters. Much of the work is conversion: Lua tables become JSON or protobuf
 * messages, and game data is shown to scripts as a RecordView. Classes that scripts create or call
 * by name go through the HostTable, while those they meet as existing objects are mostly set up on
 * the Lua state directly. BindServices runs the groups in order.
 */
#include "engine/bridge/player/QELMPlayer.h"
#include "engine/common/EventLogger.h"
#include "game/rpc/RpcClient.h"
#include "game/shell/bindings/HostTable.h"
#include "game/shell/records/FieldValues.h"
#include "game/shell/records/RecordView.h"
#include "game/shell/services/DataManager.h"
#include "game/shell/services/NetworkManager.h"
#include "game/shell/services/SimulationManager.h"
#include "game/shell/services/VelmorManager.h"
#include "game/shell/views/LuaBinder.h"
#include "game/shell/vndu/Collector.h"
#include "game/shell/vndu/RawAdapters.h"

namespace QELM::TarnWick {
namespace {

using Engine::EventLogger;
using Engine::LevelSource;
using Engine::QELMPlayer;
using Lua::Arguments;
using Lua::Bind;
using qelm::engine::proto::DataFile;
using Rpc::RpcClient;
using Text = const std::string&;

void ApplyUpgrade(int level, const Value& fieldUpgrade, const RecordView& gameData) {
    qelm::engine::proto::DataFieldUpgrade upgrade;
    // The script's upgrade is copied into a message of its own, whereas the game data below is
    // edited in place through the view.
    FieldValues::Assign(upgrade, fieldUpgrade);
    // Edit returns the general message type, so the cast checks that the view really shows a
    // DataFile. A view of another record raises an error before anything is applied.
    auto* data = dynamic_cast<DataFile*>(&gameData.Edit());
    if (!data) {
        throw Lua::ScriptError("the game data must be a DataFile");
    }
    DataManager::ApplyOneDataFieldUpgradeToCSharp(level, upgrade, *data);
}

void BindManagers(Lua::State& state) {
    // Seen from inside, the state is its globals.
    state.Class<VelmorManager>().Property("LuaEnv", Constant(state.Globals()));
    state.Class<SimulationManager>().KeepTables("PlayLevel");
    state.Class<DataManager>()
        .StaticMethod("ApplyOneDataFieldUpgradeToCSharp", Bind(ApplyUpgrade))
        .StaticMethod("GetFromDictionary", Bind(DataManager::GetFromDictionary))
        .StaticMethod("ToList", Bind(DataManager::ToList));
}

// Adapts a client method without a result to Lua. Parameters are deduced from the method's
// signature, so Bind knows how to convert each argument.
template <typename... Parameters>
Lua::Native ClientMethod(void (RpcClient::*method)(Parameters...)) {
    return [method](const Arguments& given) {
        RpcClient& client = Self<RpcClient>(given);
        // Captures by reference, which is fine because the lambda is called before this function
        // returns. The values are its own parameters and can be moved on.
        const auto call = [&](Parameters... values) { (client.*method)(std::move(values)...); };
        // Argument 0 is the client, already taken by Self, so the method's own arguments begin
        // with the rest.
        return Bind(call)(given.Rest());
    };
}

void BindRpcClient(HostTable& host) {
    host.Class<RpcClient>("RpcClient")
        .Constructor(Bind(+[](Text server) {
            return Value::Boxed(RpcClient(server, NetworkManager::Required().MainThread()));
        }))
        .Method("SetEncryption", ClientMethod(&RpcClient::SetEncryption))
        .Method("SetAccessToken", ClientMethod(&RpcClient::SetAccessToken))
        .Method("CallBinary", ClientMethod(&RpcClient::CallBinary))
        .Method("CallBinaryWithPublicKey", ClientMethod(&RpcClient::CallBinaryWithPublicKey))
        .Method("CallJson", ClientMethod(&RpcClient::CallJson));
}

/// Lua's empty table arrives as a list.
Platform::Json DictionaryOf(const Value& table) {
    const Platform::Json json = table.ToJson();
    // An empty table has nothing to tell a list from a dictionary, so it is turned into an empty
    // object: `{}` instead of `[]`. Tables with content pass unchanged.
    return json.empty() ? Platform::Json::object() : json;
}

void LogEvent(Text name, const Value& parameters) {
    // Nil and text take the string form of LogEvent; any other value is sent as a dictionary.
    if (parameters.IsNil() || parameters.Is(Value::Kind::Text)) {
        EventLogger::LogEvent(name, Platform::FromValue<std::string>(parameters));
    } else {
        EventLogger::LogEvent(name, DictionaryOf(parameters));
    }
}

void BindEventLogger(HostTable& host) {
    host.Class<EventLogger>("EventLogger")
        .StaticMethod("Init", Bind(EventLogger::Init))
        .StaticMethod("LogEvent", Bind(LogEvent))
        .StaticMethod("LogRevenue", Bind(EventLogger::LogRevenue))
        .StaticMethod("SetUserId", Bind(+[](Text id) { EventLogger::SetUserId(id); }))
        .StaticMethod("SetUserProperty", Bind(+[](Text name, double value) {
                          EventLogger::SetUserProperty(name, value);
                      }))
        .StaticMethod("SetUserProperties", Bind(+[](Value properties) {
                          EventLogger::SetUserProperties(DictionaryOf(properties));
                      }));
}

void BindLevelSource(HostTable& host) {
    Lua::ClassBinding& binding = host.Class<LevelSource>("LevelSource");
    binding.Constructor([](const Arguments&) { return Value::Boxed(LevelSource()); });
    AddField(binding, "LevelName", &LevelSource::LevelName);
    AddField(binding, "Level", &LevelSource::Level);
    AddField(binding, "LoadLevelFromDisk", &LevelSource::LoadLevelFromDisk);
    AddField(binding, "LoadLevelFromHttpServer", &LevelSource::LoadLevelFromHttpServer);
    AddField(binding, "HttpServerAddress", &LevelSource::HttpServerAddress);
    AddField(binding, "ModifiedDataModules", &LevelSource::ModifiedDataModules);
    binding.Property(
        "DataContext",
        [](const Arguments& given) { return Value::Boxed(Self<LevelSource>(given).DataContext); },
        [](const Arguments& given) {
            // The setter accepts a reference to a Lua value and converts it with DataContextOf,
            // while the getter hands out the DataContext in a box.
            Self<LevelSource>(given).DataContext = DataContextOf(given.RefAt(1));
            return Value();
        });
    // Turns a field read on a context, such as context.name, into a lookup by that key.
    host.State().Class<Engine::DataContext>().Operator("__index", [](const Arguments& given) {
        return Self<Engine::DataContext>(given)[given.As<std::string>(1)];
    });
}

/// A battle's world, by way of the player that owns it.
struct BattleWorld {
    // Holds the player and not the world, so each use asks the player for its current world.
    Handle<QELMPlayer> Player;
};

using ScriptHook = std::function<Value(RecordView)>;

// Fills a fresh message from the script's record, so the result shares nothing with the view it
// came from.
DataFile CopyOfData(const Value& record) {
    DataFile data;
    FieldValues::Assign(data, record);
    return data;
}

// Moves the message into shared ownership, which lets a script keep the view after the call that
// delivered it has ended.
RecordView ViewOfData(DataFile data) {
    return RecordView(std::make_shared<DataFile>(std::move(data)));
}

ScriptHook GetDataHook(Handle<QELMPlayer> player) {
    // Copies the hook, so the function given to the script goes on calling this one even if the
    // player's hook is replaced later.
    const auto hook = player->OnDataFileLoaded;
    if (!hook) {
        return {};
    }
    return [hook](const RecordView& data) {
        // Works from the inside out: the script's view is copied into a DataFile, the hook
        // transforms it, and its result is wrapped as a new view.
        return Value::Boxed(ViewOfData(hook(CopyOfData(Value::Boxed(data)))));
    };
}

void SetDataHook(Handle<QELMPlayer> player, const ScriptHook& hook) {
    // Clears the old hook first, so setting an empty one simply removes it.
    player->OnDataFileLoaded = nullptr;
    if (hook) {
        player->OnDataFileLoaded = [hook](DataFile data) {
            // The player goes on with what the hook returns. A script that edits the view must
            // therefore also return it, or the edits are not what gets read back.
            return CopyOfData(hook(ViewOfData(std::move(data))));
        };
    }
}

void BindPlayer(Lua::State& state) {
    state.Class<QELMPlayer>()
        .Property("OnDataFileLoaded", Bind(GetDataHook), Bind(SetDataHook))
        .Property("World", Bind(+[](Handle<QELMPlayer> player) {
                      // The script sees nil while the player has no world, so it can test for one
                      // before using it.
                      return player->World() ? Value::Boxed(BattleWorld{player}) : Value();
                  }))
        .StaticProperty(
            "OverridingLevelSource",
            [](const Arguments&) {
                const auto& source = QELMPlayer::OverridingLevelSource;
                return source ? Value::Boxed(*source) : Value();
            },
            [](const Arguments& given) {
                // A static setter has no object before its value, so the new value is argument 0.
                // Nil removes the override. Otherwise the source is copied, and later changes to
                // the script's LevelSource have no effect until it is assigned again.
                QELMPlayer::OverridingLevelSource =
                    given.IsNil(0) ? std::nullopt : std::optional(Self<LevelSource>(given));
                return Value();
            });

    const auto worldOf = [](const Arguments& given) -> Platform::Ecs::World& {
        // Looks the world up on each call instead of remembering it, so Name and Update act on the
        // world the player has at that moment.
        return *Self<BattleWorld>(given).Player->World();
    };
    state.Class<BattleWorld>()
        .Property("Name", [worldOf](const Arguments& given) { return worldOf(given).Name(); })
        .Method("Update", [worldOf](const Arguments& given) {
            worldOf(given).Update();
            return Value();
        });
}

void BindViews(Lua::State& state) {
    Platform::RegisterTypes<VNDU::Collector>();
    state.Class<LuaBinder>().KeepTables("SetLuaTable");
    for (const auto& kind : VNDU::PivraAdapter::RawAdapterKinds()) {
        // The constructor keeps a reference to its kind, so the list of adapter kinds must live as
        // long as the Lua state.
        state.Class(kind.Type().Id).Constructor(Bind([&kind](Component* widget, Text bindTo) {
            const auto adapter = kind.Create(widget, bindTo);
            // Create answers null for a widget the kind does not support. The script then gets an
            // error naming the adapter, instead of an empty object that would fail later.
            if (!adapter) {
                throw Lua::ScriptError(kind.Type().Name + " cannot adapt that widget");
            }
            return VNDU::RawAdapterBase::Share(adapter);
        }));
    }
}

}  // namespace

void BindServices(HostTable& host) {
    BindManagers(host.State());
    BindRpcClient(host);
    BindEventLogger(host);
    BindLevelSource(host);
    BindPlayer(host.State());
    BindViews(host.State());
}

}  // namespace QELM::TarnWick
