/*
 * Exercises the engine's JSON tree and its text functions by building small trees with MakeObject,
 * MakeArray, MakeValue or ParseJson and comparing what comes back. The model tests fix key order,
 * indexing, value kinds and ownership: a Json is a handle to a shared node, yet a container that
 * already has a parent is copied when stored elsewhere. The text tests go through ToText, ToJson
 * and ParseJson, then Base64 and UTF-8 handling. A missing key reads as nullptr, while refused
 * input or a wrong kind raises JsonError. The tests share no state, so they can run in any order.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Walks Members() instead of looking keys up, so a comparison catches a changed order as well as a
// missing or extra key.
std::vector<std::string> Keys(const Json& o) {
    std::vector<std::string> k;
    for (const auto& m : o->Members()) k.push_back(m.first);
    return k;
}

}  // namespace

TEST(JsonModel, ObjectsKeepInsertionOrderAndMatchKeysExactly) {
    Json o = MakeObject();
    o->Set("b", 1);
    o->Set("a", "x");
    o->Add("Name", true);
    EXPECT_EQ(Keys(o), (std::vector<std::string>{"b", "a", "Name"}));
    EXPECT_TRUE(o->Has("Name"));
    EXPECT_FALSE(o->Has("name"));
    EXPECT_EQ(o->Get("name"), nullptr);

    // Set of an existing key replaces in place; Add refuses it.
    o->Set("b", "now text");
    EXPECT_EQ(Keys(o), (std::vector<std::string>{"b", "a", "Name"}));
    EXPECT_EQ(o->Get("b")->AsText(), "now text");
    // A refused Add must leave the old value alone, which the next line checks.
    EXPECT_THROW(o->Add("a", 2), JsonError);
    EXPECT_EQ(o->Get("a")->AsText(), "x");

    EXPECT_TRUE(o->Remove("a"));
    EXPECT_FALSE(o->Remove("a"));
    EXPECT_EQ(Keys(o), (std::vector<std::string>{"b", "Name"}));
    // Removal gives up the key's place: "a" was second, and setting it again appends it at the
    // end.
    o->Set("a", 3);
    EXPECT_EQ(Keys(o), (std::vector<std::string>{"b", "Name", "a"}));
}

TEST(JsonModel, LargeObjectsStayConsistentAcrossRemoval) {
    // Past the point where lookups go through an index.
    Json o = MakeObject();
    for (int i = 0; i < 100; ++i) o->Set("k" + std::to_string(i), i);
    // Taking a member out of the middle shifts the later ones down, so positions remembered for
    // them would go stale. k11 and k99 check lookups behind the gap.
    EXPECT_TRUE(o->Remove("k10"));
    o->Set("k50", "fifty");
    o->Set("new", 1);
    // 100 keys, less k10, plus "new"; setting k50 replaces a value and adds nothing.
    EXPECT_EQ(o->Count(), 100u);
    EXPECT_EQ(o->Get("k11")->AsInt(), 11);
    EXPECT_EQ(o->Get("k99")->AsInt(), 99);
    EXPECT_EQ(o->Get("k10"), nullptr);
    EXPECT_EQ(o->Get("k50")->AsText(), "fifty");
    EXPECT_EQ(o->Members()[49].first, "k50");  // k10 gone, so one place earlier
    EXPECT_EQ(o->Members().back().first, "new");
    EXPECT_THROW(o->Add("k0", 0), JsonError);
}

TEST(JsonModel, ValuesAreSharedByReference) {
    Json inner = MakeObject();
    inner->Set("x", 1);
    Json holder = inner;  // a second holder of the same object
    holder->Set("y", 2);
    EXPECT_EQ(inner->Count(), 2u);
    inner->Clear();
    EXPECT_EQ(holder->Count(), 0u);

    // A nested value read out of its parent is the parent's own.
    Json doc = MakeObject();
    doc->Set("Data", MakeObject());
    // Writes through the handle Get returned. If Get gave a copy, Level would be lost and the next
    // read would fail.
    doc->Get("Data")->Set("Level", 5);
    EXPECT_EQ(doc->Get("Data")->Get("Level")->AsInt(), 5);
}

TEST(JsonModel, AContainerWithAParentIsCopiedNotShared) {
    Json a = MakeObject();
    Json child = MakeObject();
    child->Set("v", 1);
    a->Set("c", child);
    EXPECT_EQ(a->Get("c"), child);  // a root is taken as it is

    Json b = MakeObject();
    b->Set("c", a->Get("c"));  // already has a parent: b gets its own copy
    b->Get("c")->Set("v", 2);
    EXPECT_EQ(a->Get("c")->Get("v")->AsInt(), 1);
    EXPECT_EQ(b->Get("c")->Get("v")->AsInt(), 2);

    // A tree cannot contain itself.
    a->Get("c")->Set("loop", a);
    // Here a has no parent, but sharing it would close a cycle, so a copy is stored instead. The
    // next line reads v through that copy.
    EXPECT_NE(a->Get("c")->Get("loop"), a);
    EXPECT_EQ(a->Get("c")->Get("loop")->Get("c")->Get("v")->AsInt(), 1);

    // A removed child is a root again and can be shared.
    Json c = a->Get("c");
    // The handle c, taken before the removal, keeps the child reachable while it has no parent.
    a->Remove("c");
    b->Set("moved", c);
    EXPECT_EQ(b->Get("moved"), c);
}

TEST(JsonModel, ArraysPushIndexAndRefuseBadIndexes) {
    Json arr = MakeArray();
    arr->Push(1);
    arr->Push("two");
    arr->Push(3.5);
    arr->Push(nullptr);
    ASSERT_EQ(arr->Count(), 4u);
    EXPECT_EQ(arr->At(1)->AsText(), "two");
    EXPECT_TRUE(arr->At(3)->IsNull());
    EXPECT_THROW(arr->At(4), JsonError);
    // Later elements close the gap, so "two" moves from index 1 to 0.
    arr->RemoveAt(0);
    EXPECT_EQ(arr->At(0)->AsText(), "two");
    EXPECT_THROW(arr->Set("k", 1), JsonError);
    EXPECT_THROW(MakeObject()->Push(1), JsonError);
}

TEST(JsonModel, ArgumentsTakeTheirKinds) {
    Json o = MakeObject();
    o->Set("i", 7);
    o->Set("l", int64_t{1} << 40);
    o->Set("u", 7u);
    o->Set("f", 1.5f);
    o->Set("d", 2.0);
    o->Set("b", false);
    o->Set("s", "text");
    o->Set("bytes", Bytes{1, 2});
    o->Set("date", DateTime{});
    // An empty handle is stored as a null value. Get then returns a node that answers IsNull, not
    // the nullptr of a missing key.
    o->Set("none", Json{});
    EXPECT_TRUE(o->Get("i")->IsInt());
    EXPECT_TRUE(o->Get("l")->IsInt());
    EXPECT_TRUE(o->Get("u")->IsInt());
    EXPECT_TRUE(o->Get("f")->IsReal());
    EXPECT_TRUE(o->Get("d")->IsReal());
    EXPECT_TRUE(o->Get("b")->IsBool());
    EXPECT_TRUE(o->Get("s")->IsText());
    EXPECT_TRUE(o->Get("bytes")->IsBytes());
    EXPECT_TRUE(o->Get("date")->IsDate());
    EXPECT_TRUE(o->Get("none")->IsNull());
    EXPECT_THROW(o->Get("s")->AsInt(), JsonError);
    // A real converts to an integer when it is whole: 2.0 gives 2, while 2.5 throws and is not
    // rounded.
    EXPECT_EQ(o->Get("d")->AsInt(), 2);
    EXPECT_THROW(MakeValue(2.5)->AsInt(), JsonError);
    EXPECT_DOUBLE_EQ(o->Get("i")->AsReal(), 7.0);
}

TEST(JsonText, TextOfEachKind) {
    struct Case {
        Json value;
        std::string text;
    };
    Json obj = MakeObject();
    obj->Set("a", 1);
    obj->Set("b", MakeArray());
    obj->Get("b")->Push("x");
    const Case cases[] = {
        {MakeValue("as is "), "as is "},
        {MakeValue(-42), "-42"},
        {MakeValue(int64_t{9000000000}), "9000000000"},
        {MakeValue(2.0), "2"},
        {MakeValue(2.5), "2.5"},
        {MakeValue(true), "True"},
        {MakeValue(false), "False"},
        {MakeNull(), ""},
        {obj, "{\n  \"a\": 1,\n  \"b\": [\n    \"x\"\n  ]\n}"},
        {MakeArray(), "[]"},
    };
    // ToText leaves a top-level string unquoted and prints null as nothing, so unlike ToJson its
    // result is not meant to be parsed again.
    for (const auto& c : cases) EXPECT_EQ(c.value->ToText(), c.text);
}

TEST(JsonText, WriterEscapesAndKeepsRealsReal) {
    Json o = MakeObject();
    o->Set("q", "say \"hi\"\\\n\t\x01");
    o->Set("r", 2.0);
    o->Set("e", MakeObject());
    o->Set("bin", Bytes{0xFF, 0x00, 0x10});
    // 2.0 keeps its ".0" here, though ToText prints "2"; without it the value would parse back as
    // an integer.
    EXPECT_EQ(o->ToJson(false), R"({"q":"say \"hi\"\\\n\t\u0001","r":2.0,"e":{},"bin":"/wAQ"})");
}

TEST(JsonText, ParserBuildsIntsRealsAndNesting) {
    Json j = ParseJson(R"({
        // comments are skipped
        "i": 5, "neg": -9223372036854775808, "big": 18446744073709551615,
        "r": 1.0, "e": 1e3, "s": "\u00e9\uac00", "t": true, "n": null,
        "arr": [1, [2, {"deep": "x"}]], "obj": {}
    })");
    EXPECT_TRUE(j->Get("i")->IsInt());
    // The magnitude of INT64_MIN is one more than INT64_MAX, so reading the digits as a signed
    // number before negating would overflow.
    EXPECT_EQ(j->Get("neg")->AsInt(), INT64_MIN);
    // This is 2^64 - 1, too large for int64_t, so it becomes a real instead of wrapping or
    // failing.
    EXPECT_TRUE(j->Get("big")->IsReal());
    EXPECT_TRUE(j->Get("r")->IsReal());
    EXPECT_TRUE(j->Get("e")->IsReal());
    EXPECT_EQ(j->Get("s")->AsText(), "\xC3\xA9\xEA\xB0\x80");
    EXPECT_TRUE(j->Get("t")->AsBool());
    EXPECT_TRUE(j->Get("n")->IsNull());
    EXPECT_EQ(j->Get("arr")->At(1)->At(1)->Get("deep")->AsText(), "x");
    EXPECT_TRUE(j->Get("obj")->IsObject());
    // no date detection
    EXPECT_TRUE(ParseJson(R"({"d":"2024-01-01T00:00:00"})")->Get("d")->IsText());
}

TEST(JsonText, ParserKeepsTheFirstPlaceOfARepeatedKey) {
    Json j = ParseJson(R"({"a":1,"b":2,"a":3})");
    EXPECT_EQ(Keys(j), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(j->Get("a")->AsInt(), 3);
}

TEST(JsonText, ParserRefusesMalformedAndTooDeepText) {
    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "{\"a\":1} x", "nul", "\"\xFF\"", "{'a':1}"})
        EXPECT_THROW(ParseJson(bad), JsonError) << bad;
    // The limit is inclusive: exactly kJsonMaxDepth nested arrays parse, and one more throws.
    std::string deep(kJsonMaxDepth, '[');
    deep += std::string(kJsonMaxDepth, ']');
    EXPECT_NO_THROW(ParseJson(deep));
    std::string tooDeep(kJsonMaxDepth + 1, '[');
    tooDeep += std::string(kJsonMaxDepth + 1, ']');
    EXPECT_THROW(ParseJson(tooDeep), JsonError);
    // nothing close to a native stack limit is ever built
    EXPECT_THROW(ParseJson(std::string(1000000, '[')), JsonError);
}

TEST(JsonText, WriteThenParseGivesTheSameTree) {
    Json o = ParseJson(R"({"a":[1,2.5,"x",true,null,{"b":{"c":[]}}],"k":-1,"t":"\u0000z"})");
    EXPECT_TRUE(JsonEquals(ParseJson(o->ToJson(true)), o));
    EXPECT_TRUE(JsonEquals(ParseJson(o->ToJson(false)), o));
    EXPECT_FALSE(JsonEquals(MakeValue(1), MakeValue(1.0)));  // kinds count
}

TEST(JsonText, Base64RoundTripsAndRefusesGarbage) {
    // Lengths 0 to 7 cover every remainder modulo 3, and so each form of padding.
    for (std::size_t n = 0; n < 8; ++n) {
        Bytes b;
        for (std::size_t i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(i * 37 + 1));
        EXPECT_EQ(Base64Decode(Base64Encode(b)), b);
    }
    EXPECT_THROW(Base64Decode("abc"), JsonError);
    EXPECT_THROW(Base64Decode("a=bc"), JsonError);
    EXPECT_THROW(Base64Decode("ab!c"), JsonError);
}

TEST(JsonText, SanitizeReplacesEachMaximalSubpart) {
    const uint8_t in[] = {'a', 0xC3, 0xA9, 0xFF, 'b', 0xE0, 0x80, 0xED, 0xA0, 0x80, 0xEA, 0xB0};
    // FF gives one replacement. After b, E0 80 gives two because 80 cannot follow E0, the
    // surrogate ED A0 80 gives three, and the cut-off but valid prefix EA B0 gives one. The
    // literal is split before b because b is a hex digit and would join the \xBD escape.
    EXPECT_EQ(SanitizeUtf8(in, sizeof in),
              "a\xC3\xA9\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    // F4 8F BF BF is U+10FFFF, the highest code point; ED BF BF below would be the surrogate
    // U+DFFF.
    EXPECT_TRUE(IsValidUtf8("a\xC3\xA9\xF4\x8F\xBF\xBF"));
    EXPECT_FALSE(IsValidUtf8("\xED\xBF\xBF"));
}

TEST(JsonText, PrintedTextIsAlwaysUtf8AndParsingRefusesOtherBytes) {
    Json o = MakeObject();
    o->Set("k\xFF", "a\xE0\x80");
    EXPECT_EQ(o->ToJson(false), "{\"k\xEF\xBF\xBD\":\"a\xEF\xBF\xBD\xEF\xBF\xBD\"}");
    EXPECT_THROW(ParseJson("{\"a\":\"\xC0\x80\"}"), JsonError);
    // A lone high surrogate has no UTF-8 form, so the escape is refused even though its characters
    // are plain ASCII.
    EXPECT_THROW(ParseJson(R"({"a":"\ud800"})"), JsonError);
}
