/*
 * Binds three classes into Lua: records, their lists and their maps. Their objects hold a view
 * and, for a list or map, the field it stands for, not a copy of the data, so what a script
 * changes through them reaches the record itself. Reading a field gives a plain value or another
 * of these objects, which is how a script walks deeper. New contents for a record are built apart
 * from it before they go in, so a script may assign a view of the very thing it replaces.
 */
#include "game/shell/records/LuaRecords.h"

#include <google/protobuf/message.h>

#include "game/shell/Names.h"
#include "game/shell/records/FieldValues.h"
#include "schema/records/BinaryForm.h"
#include "schema/records/JsonForm.h"
#include "schema/records/MapFields.h"

namespace QELM::TarnWick {

/// A list field, counted from 1 as Lua does.
struct RecordList {
    // The record that has the list; the elements are reached through it on each access, so Size
    // follows changes made elsewhere.
    RecordView Owner;
    const Records::Field* Field = nullptr;

    int Size() const {
        const Records::Record& record = Owner.Read();
        return record.GetReflection()->FieldSize(record, Field);
    }
};

struct RecordMap {
    RecordView Owner;
    const Records::Field* Field = nullptr;
};

}  // namespace QELM::TarnWick

// Both specialisations have to be declared before the first code that boxes or binds these types,
// which is why the namespace is closed and opened again around them.
template <>
struct Platform::ValueTraits<QELM::TarnWick::RecordList>
    : Platform::BoxedTraits<QELM::TarnWick::RecordList> {};
template <>
struct Platform::ValueTraits<QELM::TarnWick::RecordMap>
    : Platform::BoxedTraits<QELM::TarnWick::RecordMap> {};

namespace QELM::TarnWick {
namespace {

using FieldValues::HoldsRecords;
using Lua::Bind;
using Records::Field;
using Records::Record;

using Methods = std::initializer_list<std::pair<const char*, Lua::Native>>;

/// A native has one result and an iterator two, so iterators are made in Lua.
constexpr const char* MakeIterator = R"(
    local collection, keys = ...
    local place = 0
    return function()
        place = place + 1
        local key = keys[place]
        if key ~= nil then
            return key, collection[key]
        end
    end
)";

Lua::Ref TableOf(Lua::State& state, Methods methods) {
    const Lua::Ref table = state.NewTable();
    for (const auto& [name, method] : methods) {
        table.Set(name, state.NewFunction(method));
    }
    return table;
}

// Maps are tested first because they are repeated fields as well. A single sub-record always comes
// back as a view, even when it is not set; scripts tell the difference with HasField.
Value ReadField(const RecordView& view, const std::string& name) {
    const Field& field = view.FieldNamed(name);
    if (Records::IsMap(field)) {
        return Value::Boxed(RecordMap{view, &field});
    }
    if (field.is_repeated()) {
        return Value::Boxed(RecordList{view, &field});
    }
    return HoldsRecords(field) ? Value::Boxed(view.Child(field))
                               : FieldValues::ReadPlain(view.Read(), field);
}

void WriteField(const RecordView& view, const std::string& name, const Value& value) {
    const Field& field = view.FieldNamed(name);
    FieldValues::AssignField(view.Edit(), field, value);
}

// Protobuf's own HasField is only for single fields, so a list or map counts as present when it
// has at least one element.
bool HasField(const RecordView& view, const std::string& name) {
    const Field& field = view.FieldNamed(name);
    const Record& record = view.Read();
    if (Records::IsMap(field)) {
        return !Records::MapEntries(record, field).empty();
    }
    return field.is_repeated() ? record.GetReflection()->FieldSize(record, &field) > 0
                               : record.GetReflection()->HasField(record, &field);
}

// Gives the name of the member that is set, or nil when none is. A name that is no oneof of this
// record is an error, so a misspelling is not mistaken for an unset one.
Value WhichOneof(const RecordView& view, const std::string& name) {
    const Record& record = view.Read();
    const Records::Oneof* oneof = record.GetDescriptor()->FindOneofByName(name);
    if (!oneof) {
        throw Lua::ScriptError(fmt::format("{} has no oneof \"{}\"", record.GetTypeName(), name));
    }
    const Field* field = record.GetReflection()->GetOneofFieldDescriptor(record, oneof);
    return field ? Value(field->name()) : Value();
}

/// What does not parse leaves the record as it was.
Lua::Native Parser(void (*merge)(Record&, std::string_view)) {
    return Bind([merge](const RecordView& view, const std::string& source) {
        const std::unique_ptr<Record> parsed(view.Read().New());
        merge(*parsed, source);
        parsed->GetReflection()->Swap(&view.Edit(), parsed.get());
        return view;
    });
}

// Gives MergeJson the exact signature that Parser takes.
void MergeJsonText(Record& record, std::string_view text) {
    Records::MergeJson(record, text);
}

// Adds to what the record holds, where CopyFrom replaces it.
void MergeFrom(const RecordView& view, const RecordView& other) {
    // The other may be a part of this one.
    const std::unique_ptr<Record> copy(other.Read().New());
    Records::Merge(*copy, other.Read());
    Records::Merge(view.Edit(), *copy);
}

void BindRecord(Lua::State& state) {
    using View = const RecordView&;
    using Text = const std::string&;
    const Lua::Native toJson = Bind([](View view) { return Records::ToJson(view.Read()); });
    // ClearField passes an empty value, which WriteField treats as nil and so clears the field.
    // CopyFrom takes an untyped value, so it accepts a table of fields as well as another record.
    const Lua::Ref methods = TableOf(
        state,
        {{"HasField", Bind(HasField)},
         {"WhichOneof", Bind(WhichOneof)},
         {"ClearField", Bind([](View view, Text name) { WriteField(view, name, {}); })},
         {"Clear", Bind([](View view) { view.Edit().Clear(); })},
         {"CopyFrom", Bind([](View view, Value from) { FieldValues::Assign(view.Edit(), from); })},
         {"MergeFrom", Bind(MergeFrom)},
         {"ParseFromString", Parser(Records::MergeBinary)},
         {"SerializeToString", Bind([](View view) { return Records::ToBinary(view.Read()); })},
         {"ParseFromJson", Parser(MergeJsonText)},
         {"SerializeToJson", toJson}});

    state.Class<RecordView>()
        .Operator("__index", Bind([methods](View view, Text name) {
                      // Methods are looked up before fields, so a field with the same name as a
                      // method reads as the method.
                      const Lua::Ref method = methods[name];
                      return method ? Value(method) : ReadField(view, name);
                  }))
        .Operator("__newindex", Bind(WriteField))
        .Operator("__tostring", toJson)
        .Operator("__eq", [](const Lua::Arguments& given) {
            // Takes the raw arguments because either side may be an object of another class, which
            // should compare as unequal rather than fail. Two views of different records are equal
            // when their contents are.
            const RecordView* left = given.Unbox<RecordView>(0);
            const RecordView* right = given.Unbox<RecordView>(1);
            return left && right && Records::Equals(left->Read(), right->Read());
        });
}

// Places outside the list read as nil, like absent keys of a Lua table. In a list of 3, place 3
// reads index 2 and place 4 gives nil.
Value ReadElement(const RecordList& list, int place) {
    if (place < 1 || place > list.Size()) {
        return {};
    }
    return HoldsRecords(*list.Field)
               ? Value::Boxed(list.Owner.Child(*list.Field, place - 1))
               : FieldValues::ReadPlain(list.Owner.Read(), *list.Field, place - 1);
}

// The caller sets the last valid place: for a list of 3, writing allows 4, which appends, while
// removing allows only 3.
void CheckPlace(const RecordList& list, int place, int last) {
    if (place < 1 || place > last) {
        throw Lua::ScriptError(fmt::format("{} has no place {}", list.Field->full_name(), place));
    }
}

/// A record of that type, apart from everything that the value may be a view of.
std::unique_ptr<Record> Detached(const Records::RecordType& type, const Value& value) {
    // The generated factory knows only the types compiled into the program, so the type has to
    // come from one of their descriptors. New hands over ownership, which the unique_ptr takes.
    std::unique_ptr<Record> record(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(&type)->New());
    // Nil leaves the record empty, so adding nil to a list of records appends an empty one.
    if (!value.IsNil()) {
        FieldValues::Assign(*record, value);
    }
    return record;
}

void WriteElement(const RecordList& list, int place, const Value& value) {
    const int size = list.Size();
    CheckPlace(list, place, size + 1);
    if (!HoldsRecords(*list.Field)) {
        FieldValues::WritePlain(list.Owner.Edit(), *list.Field, place - 1, value);
        return;
    }
    // Built before the list is touched: a value that does not fit adds no element, and a view of
    // an element in this list is copied before the list can change.
    const auto element = Detached(*list.Field->message_type(), value);
    Record& owner = list.Owner.Edit();
    const auto& reflection = *owner.GetReflection();
    Record* target = place > size
                         ? reflection.AddMessage(&owner, list.Field)
                         : reflection.MutableRepeatedMessage(&owner, list.Field, place - 1);
    element->GetReflection()->Swap(target, element.get());
}

// Reads the element back instead of returning the argument, so for a list of records the script
// gets a view of the stored one and can go on filling it.
Value AddElement(const RecordList& list, const Value& value) {
    WriteElement(list, list.Size() + 1, value);
    return ReadElement(list, list.Size());
}

void RemoveElement(const RecordList& list, int place) {
    const int size = list.Size();
    CheckPlace(list, place, size);
    Record& owner = list.Owner.Edit();
    // Moves the element to the end by swapping neighbours, which keeps the others in order.
    // Removing place 2 of a, b, c, d gives a, c, b, d, then a, c, d, b, and then the last is
    // dropped. For the last place the loop does not run.
    for (int index = place; index < size; ++index) {
        owner.GetReflection()->SwapElements(&owner, list.Field, index - 1, index);
    }
    owner.GetReflection()->RemoveLast(&owner, list.Field);
}

void BindList(Lua::State& state, const Lua::Ref& makeIterator) {
    const Lua::Ref methods =
        TableOf(state, {{"add", Bind(AddElement)}, {"remove", Bind(RemoveElement)}});
    state.Class<RecordList>()
        .Operator("__index", Bind([methods](const RecordList& list, const Value& key) {
                      // Text selects a method and anything else is taken as a place, so the two
                      // cannot clash.
                      return key.Is(Value::Kind::Text)
                                 ? Value(methods[key])
                                 : ReadElement(list, Platform::FromValue<int>(key));
                  }))
        .Operator("__newindex", Bind(WriteElement))
        .Operator("__len", Bind([](const RecordList& list) { return list.Size(); }))
        .Operator("__pairs", Bind([makeIterator](const RecordList& list) {
                      // The places are fixed when the loop starts, so elements added during it are
                      // not visited.
                      Value::List places;
                      for (int place = 1, size = list.Size(); place <= size; ++place) {
                          places.push_back(place);
                      }
                      return makeIterator(list, Value(std::move(places)));
                  }));
}

Value ReadEntry(const RecordMap& map, const std::string& key) {
    // Asks first, so that a missing key gives nil and not a view of an entry that does not exist.
    return map.Owner.HasEntry(*map.Field, key) ? Value::Boxed(map.Owner.Child(*map.Field, key))
                                               : Value();
}

void WriteEntry(const RecordMap& map, const std::string& key, const Value& value) {
    if (value.IsNil()) {
        Records::RemoveFromMap(map.Owner.Edit(), *map.Field, key);
        return;
    }
    // Built before the key is looked up or added, so a value that does not fit leaves no empty
    // entry behind.
    const auto entry = Detached(Records::MapValueType(*map.Field), value);
    Record& target = Records::FindOrAddInMap(map.Owner.Edit(), *map.Field, key);
    entry->GetReflection()->Swap(&target, entry.get());
}

// Copies the keys, so a script may add or remove entries while it loops over pairs. The length
// operator counts this list too, so its cost grows with the map.
Value::List KeysOf(const RecordMap& map) {
    Value::List keys;
    for (const Records::MapEntry& entry : Records::MapEntries(map.Owner.Read(), *map.Field)) {
        keys.push_back(std::string(entry.Key));
    }
    return keys;
}

void BindMap(Lua::State& state, const Lua::Ref& makeIterator) {
    // Any text may be a key here, so maps have no methods: a script removes an entry by assigning
    // nil to it.
    state.Class<RecordMap>()
        .Operator("__index", Bind(ReadEntry))
        .Operator("__newindex", Bind(WriteEntry))
        .Operator("__len", Bind([](const RecordMap& map) { return KeysOf(map).size(); }))
        .Operator("__pairs", Bind([makeIterator](const RecordMap& map) {
                      return makeIterator(map, Value(KeysOf(map)));
                  }));
}

}  // namespace

void BindRecords(Lua::State& state) {
    // Compiled once and shared by lists and maps; called with a collection and its keys, it
    // returns the iterator.
    const Lua::Ref makeIterator = state.Compile(MakeIterator, "pb");
    BindRecord(state);
    BindList(state, makeIterator);
    BindMap(state, makeIterator);
}

}  // namespace QELM::TarnWick
