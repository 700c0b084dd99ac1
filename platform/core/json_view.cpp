/*
 * Answers every question about a JSON value from whichever backing the view has: the document when
 * dom_ is set, otherwise the tape at index_. On a tape a container's first child sits right after
 * it, and a value's end is the index of its next sibling, if it has one; find, the iterator and
 * ToJson all move by these two rules. The document or tape must outlive the views and the strings
 * they return.
 */
#include "platform/core/json_view.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/core/json_tape.h"

namespace platform {

namespace {
using Kind = JsonTape::Kind;

// get_ref throws for a value of another kind, so callers test is_object first.
const Json::object_t& Members(const Json& j) { return j.get_ref<const Json::object_t&>(); }
// The object's members are a list; its own [] looks up keys.
const auto& MemberAt(const Json::object_t& members, size_t i) { return *(members.begin() + static_cast<std::ptrdiff_t>(i)); }
}  // namespace

namespace {
// The kind of a tape value; Null stands for no value too, so every test below is false for it.
Kind KindOf(const JsonTape* tape, uint32_t index) { return tape ? tape->At(index).kind : Kind::Null; }
bool IsInteger(Kind k) { return k == Kind::Integer || k == Kind::Unsigned; }
}  // namespace

// KindOf reports Null for a missing value too; the extra tape_ test keeps a view of no value from
// passing as a JSON null.
bool JsonView::is_null() const { return dom_ ? dom_->is_null() : tape_ && KindOf(tape_, index_) == Kind::Null; }
bool JsonView::is_boolean() const { return dom_ ? dom_->is_boolean() : KindOf(tape_, index_) == Kind::Boolean; }
bool JsonView::is_number() const {
    if (dom_) return dom_->is_number();
    const Kind k = KindOf(tape_, index_);
    return IsInteger(k) || k == Kind::Float;
}
bool JsonView::is_number_integer() const {
    return dom_ ? dom_->is_number_integer() : IsInteger(KindOf(tape_, index_));
}
bool JsonView::is_number_unsigned() const {
    return dom_ ? dom_->is_number_unsigned() : KindOf(tape_, index_) == Kind::Unsigned;
}
bool JsonView::is_number_float() const { return dom_ ? dom_->is_number_float() : KindOf(tape_, index_) == Kind::Float; }
bool JsonView::is_string() const { return dom_ ? dom_->is_string() : KindOf(tape_, index_) == Kind::String; }
bool JsonView::is_array() const { return dom_ ? dom_->is_array() : KindOf(tape_, index_) == Kind::Array; }
bool JsonView::is_object() const { return dom_ ? dom_->is_object() : KindOf(tape_, index_) == Kind::Object; }

bool JsonView::boolean() const {
    if (dom_) return dom_->get<bool>();
    return tape_ && tape_->At(index_).boolean;
}

namespace {
// A tape number as another number type, cast as the document library casts.
template <class T>
T NumberAs(const JsonTape* tape, uint32_t index) {
    if (!tape) return T{};
    const JsonTape::Value& v = tape->At(index);
    switch (v.kind) {
        // A negative integer read as uint64_t wraps, so -1 becomes 18446744073709551615.
        case Kind::Integer: return static_cast<T>(v.integer);
        case Kind::Unsigned: return static_cast<T>(v.unsignedInteger);
        // Drops the fraction when T is an integer type: 2.9 reads as 2.
        case Kind::Float: return static_cast<T>(v.number);
        default: return T{};
    }
}
}  // namespace

int64_t JsonView::integer() const { return dom_ ? dom_->get<int64_t>() : NumberAs<int64_t>(tape_, index_); }

uint64_t JsonView::unsigned_integer() const {
    return dom_ ? dom_->get<uint64_t>() : NumberAs<uint64_t>(tape_, index_);
}

double JsonView::number() const { return dom_ ? dom_->get<double>() : NumberAs<double>(tape_, index_); }

// Test is_string first: the document throws for another kind, while the tape reads the union's
// text member without looking at the kind.
std::string_view JsonView::string() const {
    if (dom_) return dom_->get_ref<const std::string&>();
    return tape_ ? tape_->String(tape_->At(index_)) : std::string_view();
}

size_t JsonView::size() const {
    // The library gives size 1 to a number, string or boolean; the is_structured test turns that
    // into the 0 a tape gives.
    if (dom_) return dom_->is_structured() ? dom_->size() : 0;
    if (!tape_) return 0;
    const JsonTape::Value& v = tape_->At(index_);
    return v.kind == Kind::Array || v.kind == Kind::Object ? v.count : 0;
}

// Scans the members in order on either backing, so the cost grows with their number. A missing key
// leaves `ordinal` untouched.
JsonView JsonView::find(std::string_view key, size_t* ordinal) const {
    if (dom_) {
        if (!dom_->is_object()) return {};
        const Json::object_t& members = Members(*dom_);
        for (size_t i = 0; i < members.size(); ++i)
            if (const auto& member = MemberAt(members, i); member.first == key) {
                if (ordinal) *ordinal = i;
                return JsonView(member.second);
            }
        return {};
    }
    if (!tape_ || tape_->At(index_).kind != Kind::Object) return {};
    JsonView found;
    // Stepping by end skips whole subtrees, so nested keys are never compared. In
    // {"a":[1,2],"b":3} the object is value 0, the array 1 with end 4, and "b" is 4, so `at` goes
    // 1, 4.
    uint32_t at = index_ + 1;
    for (size_t i = 0, n = tape_->At(index_).count; i < n; ++i) {
        const JsonTape::Value& member = tape_->At(at);
        if (tape_->Key(member) == key) {
            // No early return, because a later repeat must win: for "a" in {"a":1,"b":2,"a":3} the
            // result is the 3, with ordinal 2.
            found = JsonView(*tape_, at);
            if (ordinal) *ordinal = i;
        }
        at = member.end;
    }
    return found;
}

JsonView JsonView::Iterator::operator*() const {
    if (dom_) {
        if (dom_->is_object()) return JsonView(MemberAt(Members(*dom_), ordinal_).second);
        return JsonView((*dom_)[ordinal_]);
    }
    return JsonView(*tape_, index_);
}

std::string_view JsonView::Iterator::key() const {
    if (dom_) return dom_->is_object() ? std::string_view(MemberAt(Members(*dom_), ordinal_).first) : std::string_view();
    return tape_->Key(tape_->At(index_));
}

JsonView::Iterator& JsonView::Iterator::operator++() {
    // Only a tape needs index_; a document's elements are reached by ordinal_.
    if (tape_) index_ = tape_->At(index_).end;
    ++ordinal_;
    return *this;
}

JsonView::Iterator JsonView::begin() const {
    Iterator it;
    it.dom_ = dom_;
    it.tape_ = tape_;
    it.index_ = index_ + 1;
    return it;
}

JsonView::Iterator JsonView::end() const {
    Iterator it = begin();
    // Iterators compare by ordinal alone, so end() may keep begin()'s index_. A scalar or a view
    // of no value has size 0 and loops zero times, and so its iterator is not dereferenced.
    it.ordinal_ = size();
    return it;
}

std::optional<size_t> JsonView::KnownDepth() const {
    // The tape keeps one depth for the whole text, so only a view of its root can report it.
    if (tape_ && index_ == 0) return tape_->Depth();
    return std::nullopt;
}

Json JsonView::ToJson() const {
    if (dom_) return *dom_;
    if (!tape_) return Json();
    // Gives a container back empty; the loop below fills it.
    auto scalar = [this](const JsonTape::Value& v) -> Json {
        switch (v.kind) {
            case Kind::Boolean: return Json(v.boolean);
            case Kind::Integer: return Json(v.integer);
            case Kind::Unsigned: return Json(v.unsignedInteger);
            case Kind::Float: return Json(v.number);
            case Kind::String: return Json(std::string(tape_->String(v)));
            case Kind::Array: return Json::array();
            case Kind::Object: return Json::object();
            case Kind::Null: break;
        }
        return Json();
    };
    const JsonTape::Value& rootValue = tape_->At(index_);
    Json root = scalar(rootValue);
    // The containers being filled, innermost last, each with the index its subtree ends at.
    std::vector<std::pair<Json*, uint32_t>> open;
    if (root.is_structured()) open.emplace_back(&root, rootValue.end);
    for (uint32_t at = index_ + 1; at < rootValue.end; ++at) {
        while (open.back().second <= at) open.pop_back();
        const JsonTape::Value& v = tape_->At(at);
        Json& parent = *open.back().first;
        // Members by key, as the document parser places them: a repeated key keeps its first
        // place and takes the later value.
        Json* slot = nullptr;
        if (parent.is_object()) {
            slot = &parent[std::string(tape_->Key(v))];
        } else {
            parent.push_back(nullptr);
            slot = &parent.back();
        }
        *slot = scalar(v);
        // Growing a parent may move its children, but the stack holds only the open chain: a child
        // is popped before its parent gains another, so these pointers stay good.
        if (slot->is_structured()) open.emplace_back(slot, v.end);
    }
    return root;
}

}  // namespace platform
