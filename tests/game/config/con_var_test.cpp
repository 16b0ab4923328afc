// Configuration variables: the exact-tag rule, text parsing, refusal messages and the
// change event's stop-at-first-error rule.
#include "game/config/con_var.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {
using namespace Tarnwick::Utils::Config;

// Records every change event of a variable.
struct ChangeLog {
    // Holds copies, since the event passes references that need not outlive the callback.
    struct Entry {
        std::string name;
        ConVarValue oldValue, newValue;
    };
    std::vector<Entry> entries;
    // The callback captures this object's address, so the log must stay in place and alive for as
    // long as the variable can raise events.
    void Attach(ConVar& cv) {
        cv.OnValueChange.Subscribe([this](ConVar& v, const ConVarValue& o, const ConVarValue& n) {
            entries.push_back({v.getName(), o, n});
        });
    }
};

// Returns a marker text when nothing is thrown, so a missing refusal fails the message comparison
// instead of passing unnoticed.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(ConVar, ConstructionStoresItemsWithoutEvents) {
    // The two flags are given different values so that swapping prestige and saved would be
    // caught.
    ConVarInteger cv("player_carpet", 3, true, false);
    EXPECT_EQ(cv.getName(), "player_carpet");
    EXPECT_EQ(cv.getInt(), 3);
    EXPECT_TRUE(cv.IsPrestige());
    EXPECT_FALSE(cv.CanBeSaved());
    EXPECT_TRUE(std::holds_alternative<std::int32_t>(cv.getValue()));
    EXPECT_FALSE(cv.OnValueChange.HasSubscribers());
}

// There is no shortcut for an equal value: the set succeeds and listeners are told, with the old
// and new values the same. Code that listens must not take an event as proof of a difference.
TEST(ConVar, SettingEqualValueStillRaisesEventOnce) {
    ConVarBool cv("sound_enabled", true, false, true);
    ChangeLog log;
    log.Attach(cv);
    EXPECT_TRUE(cv.setValue(true));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].name, "sound_enabled");
    EXPECT_EQ(log.entries[0].oldValue, ConVarValue(true));
    EXPECT_EQ(log.entries[0].newValue, ConVarValue(true));
}

TEST(ConVar, BoolParsesTextInAnyCase) {
    ConVarBool cv("b", true, false, true);
    ChangeLog log;
    log.Attach(cv);
    cv.setValue("FALSE");
    EXPECT_FALSE(cv.getBool());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].oldValue, ConVarValue(true));
    EXPECT_EQ(log.entries[0].newValue, ConVarValue(false));
}

// Only the words for true and false are accepted as text. Parsing fails before anything is stored,
// so the old value stays and no listener is called.
TEST(ConVar, BoolFromTextOneIsAFormatErrorAndChangesNothing) {
    ConVarBool cv("b", true, false, true);
    ChangeLog log;
    log.Attach(cv);
    EXPECT_THROW(cv.setValue("1"), FormatError);
    EXPECT_TRUE(cv.getBool());
    EXPECT_TRUE(log.entries.empty());
}

TEST(ConVar, FloatRefusesInteger) {
    ConVarFloat cv("total_cash", 0.0f, true, true);
    ChangeLog log;
    log.Attach(cv);
    // FormatError has its own handler ahead of the general one, so a parsing error cannot pass as
    // the plain refusal of a wrong type.
    try {
        cv.setValue(5);
        FAIL() << "no error";
    } catch (const FormatError&) {
        FAIL() << "the refusal is not a format error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "ConVar total_cash, accept only float values");
    }
    EXPECT_EQ(cv.getFloat(), 0.0f);
    EXPECT_TRUE(log.entries.empty());
    // Text is parsed, while a typed number must already have the right type: "5" becomes 5.0f
    // although the integer 5 was refused above.
    cv.setValue("5");
    EXPECT_EQ(cv.getValue(), ConVarValue(5.0f));
    EXPECT_EQ(log.entries.size(), 1u);
}

// A fraction is an error and is not cut down to 12, while spaces around the number are ignored.
// 2147483648 is one more than a 32-bit integer can hold, so it raises OverflowError instead of
// wrapping to a negative value, and 42 stays.
TEST(ConVar, IntegerTextParsing) {
    ConVarInteger cv("i", 0, false, true);
    EXPECT_THROW(cv.setValue("12.5"), FormatError);
    EXPECT_EQ(cv.getInt(), 0);
    cv.setValue(" 42 ");
    EXPECT_EQ(cv.getInt(), 42);
    EXPECT_THROW(cv.setValue("2147483648"), OverflowError);
    EXPECT_EQ(cv.getInt(), 42);
}

TEST(ConVar, LongParsesSixtyFourBitText) {
    ConVarLong cv("l", 0, false, true);
    // Nine billion does not fit in 32 bits, so a parser that went through a plain int would fail
    // here.
    cv.setValue("9000000000");
    EXPECT_EQ(cv.getValue(), ConVarValue(std::int64_t{9000000000}));
    // The type is spelled out because a plain -1 would carry the 32-bit tag, which a long variable
    // refuses.
    cv.setValue(std::int64_t{-1});
    EXPECT_EQ(cv.getValue(), ConVarValue(std::int64_t{-1}));
}

TEST(ConVar, StringStoresTextUnconverted) {
    ConVarString cv("shop_machines", "vac", false, true);
    // Empty text is a value like any other and replaces the default; it is not treated as a
    // missing value.
    cv.setValue("");
    EXPECT_EQ(cv.getValue(), ConVarValue(std::string()));
    cv.setValue("True");  // text stays text
    EXPECT_EQ(cv.getValue(), ConVarValue(std::string("True")));
    EXPECT_EQ(MessageOf([&] { cv.setValue(5); }), "ConVar shop_machines, accept only string values");
    EXPECT_EQ(MessageOf([&] { cv.setValue(5.0f); }), "ConVar shop_machines, accept only string values");
    EXPECT_EQ(cv.getValue(), ConVarValue(std::string("True")));
}

// In C++ a string literal converts to bool more readily than to std::string, because the first is
// a built-in conversion. Both variables are tested since the string one would refuse the bool and
// the bool one would silently store it.
TEST(ConVar, StringLiteralsAreTextNotBool) {
    ConVarString text("t", "", false, true);
    text.setValue("hello");
    EXPECT_EQ(text.getValue(), ConVarValue(std::string("hello")));
    ConVarBool flag("b", false, false, true);
    // Parsed as text: a literal converted to bool would have been stored as true.
    EXPECT_THROW(flag.setValue("hello"), FormatError);
    EXPECT_FALSE(flag.getBool());
}

// Each kind refuses every tag but its own, and no value at all, with its own message.
struct Refusal {
    const char* kind;
    // A factory rather than an object, so each row builds its own variable when its turn comes.
    std::function<std::unique_ptr<ConVar>()> make;
    std::vector<ConVarValue> refused;
    const char* message;
};

// No widening takes place between the number types: a long variable refuses a 32-bit 1 and a float
// variable refuses both integer kinds. Text is missing from the refused lists because each kind
// takes it, by parsing or as it is.
TEST(ConVar, ExactTagRuleAndRefusalMessages) {
    const std::vector<Refusal> table = {
        {"Bool",
         [] { return std::make_unique<ConVarBool>("v_bool", false, false, true); },
         {ConVarValue(), ConVarValue(std::int32_t{1}), ConVarValue(std::int64_t{1}), ConVarValue(1.0f)},
         "ConVar v_bool, accept only boolean values"},
        {"Integer",
         [] { return std::make_unique<ConVarInteger>("v_int", 0, false, true); },
         {ConVarValue(), ConVarValue(true), ConVarValue(std::int64_t{1}), ConVarValue(1.0f)},
         "ConVar v_int, accept only integer values"},
        {"Long",
         [] { return std::make_unique<ConVarLong>("v_long", 0, false, true); },
         {ConVarValue(), ConVarValue(true), ConVarValue(std::int32_t{1}), ConVarValue(1.0f)},
         "ConVar v_long, accept only long int values"},
        {"Float",
         [] { return std::make_unique<ConVarFloat>("v_float", 0.0f, false, true); },
         {ConVarValue(), ConVarValue(true), ConVarValue(std::int32_t{1}), ConVarValue(std::int64_t{1})},
         "ConVar v_float, accept only float values"},
        {"String",
         [] { return std::make_unique<ConVarString>("v_string", "", false, true); },
         {ConVarValue(), ConVarValue(true), ConVarValue(std::int32_t{1}), ConVarValue(std::int64_t{1}),
          ConVarValue(1.0f)},
         "ConVar v_string, accept only string values"},
    };
    for (const auto& row : table) {
        auto cv = row.make();
        // Taken before the refused sets, to prove at the end of the row that none of them changed
        // the value.
        const ConVarValue before = cv->getValue();
        int events = 0;
        cv->OnValueChange.Subscribe([&](ConVar&, const ConVarValue&, const ConVarValue&) { ++events; });
        for (const auto& value : row.refused) {
            // Each value is set twice, once for the message and once for the exception type, as
            // MessageOf accepts any standard exception.
            EXPECT_EQ(MessageOf([&] { cv->setValue(value); }), row.message)
                << row.kind << " index " << value.index();
            EXPECT_THROW(cv->setValue(value), std::invalid_argument);
        }
        EXPECT_EQ(cv->getValue(), before) << row.kind;
        EXPECT_EQ(events, 0) << row.kind;
    }
}

// An error in a listener is not an error of the set. The value is stored before the event, so
// setValue still returns true and 7 remains, while the exception is logged and the listeners after
// the failing one are skipped.
TEST(ConVar, SubscriberErrorStopsLaterSubscribersAndIsLogged) {
    ConVarInteger cv("player_carpet", 0, false, true);
    std::vector<int> called;
    cv.OnValueChange.Subscribe([&](ConVar&, const ConVarValue&, const ConVarValue&) { called.push_back(1); });
    cv.OnValueChange.Subscribe([&](ConVar&, const ConVarValue&, const ConVarValue&) {
        called.push_back(2);
        throw std::runtime_error("label is gone");
    });
    cv.OnValueChange.Subscribe([&](ConVar&, const ConVarValue&, const ConVarValue&) { called.push_back(3); });
    engine::Log::Capture capture;
    bool result = false;
    EXPECT_NO_THROW(result = cv.setValue(7));
    EXPECT_TRUE(result);
    EXPECT_EQ(called, (std::vector<int>{1, 2}));
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"label is gone"}));
    EXPECT_EQ(cv.getInt(), 7);
    // The next change calls them all again from the start.
    called.clear();
    // The failing listener is not removed, so it throws again: the third is skipped once more and
    // a second line is logged.
    cv.setValue(8);
    EXPECT_EQ(called, (std::vector<int>{1, 2}));
    EXPECT_EQ(capture.Lines().size(), 2u);
}

// A refusal reaches the caller as an exception and is not logged as well, unlike an error in a
// listener.
TEST(ConVar, RefusedSetLogsNothing) {
    ConVarInteger cv("i", 0, false, true);
    engine::Log::Capture capture;
    EXPECT_THROW(cv.setValue(1.0f), std::invalid_argument);
    EXPECT_THROW(cv.setValue("x"), FormatError);
    EXPECT_TRUE(capture.Lines().empty());
}

// Each subscription has its own handle, even for the same callback. The first set makes 2 calls;
// after one handle is removed the second set adds 1, giving 3.
TEST(ConVar, SameCallbackSubscribedTwiceIsCalledTwice) {
    ConVarInteger cv("i", 0, false, true);
    int calls = 0;
    ConVarChanged callback = [&](ConVar&, const ConVarValue&, const ConVarValue&) { ++calls; };
    const auto first = cv.OnValueChange.Subscribe(callback);
    cv.OnValueChange.Subscribe(callback);
    cv.setValue(1);
    EXPECT_EQ(calls, 2);
    cv.OnValueChange.Unsubscribe(first);
    cv.setValue(2);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(cv.OnValueChange.Count(), 1u);
}

// The event must cope with its list growing while it runs. The first set only adds a listener, so
// the count stays 0; the second calls that one and adds another, giving 1.
TEST(ConVar, SubscribingDuringTheEventTakesEffectNextTime) {
    ConVarInteger cv("i", 0, false, true);
    int late = 0;
    cv.OnValueChange.Subscribe([&](ConVar& v, const ConVarValue&, const ConVarValue&) {
        v.OnValueChange.Subscribe([&](ConVar&, const ConVarValue&, const ConVarValue&) { ++late; });
    });
    cv.setValue(1);
    EXPECT_EQ(late, 0);
    cv.setValue(2);
    EXPECT_EQ(late, 1);
}

TEST(ConVar, SubscriberSeesStoredValueAndOldValue) {
    ConVarFloat cv("player_cash", 100.0f, false, true);
    ConVarValue seenOld, seenNew, seenStored;
    // Reads the variable from inside the event to show that the new value is already stored by
    // then; the old one is available only through the argument. 250.5 has an exact float form, so
    // comparing for equality is sound.
    cv.OnValueChange.Subscribe([&](ConVar& v, const ConVarValue& o, const ConVarValue& n) {
        seenOld = o;
        seenNew = n;
        seenStored = v.getValue();
    });
    cv.setValue("250.5");
    EXPECT_EQ(seenOld, ConVarValue(100.0f));
    EXPECT_EQ(seenNew, ConVarValue(250.5f));
    EXPECT_EQ(seenStored, ConVarValue(250.5f));
}

TEST(ConVar, ToStringIsNameAndValueText) {
    EXPECT_EQ(ConVarFloat("player_cash", 100.0f, false, true).ToString(), "player_cash 100");
    EXPECT_EQ(ConVarInteger("player_carpet", 3, false, true).ToString(), "player_carpet 3");
    EXPECT_EQ(ConVarBool("sound_enabled", true, false, true).ToString(), "sound_enabled True");
    // Floats are written with seven significant digits: 12345678 has eight, so it is rounded to
    // 1.234568 and takes the exponent form.
    EXPECT_EQ(ConVarFloat("big", 12345678.0f, false, true).ToString(), "big 1.234568E+07");
    // The separating space is written even when the value is empty.
    EXPECT_EQ(ConVarString("shop_water", "", false, true).ToString(), "shop_water ");
    EXPECT_EQ(ConVarLong("l", -5, false, true).ToString(), "l -5");
}

}  // namespace
