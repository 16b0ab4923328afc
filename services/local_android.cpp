/*
 * Plays the Java side of an Android device for native code. The constructor fills tables of
 * classes, static fields and methods, keyed by Java-style names, to suit an API level. Reading a
 * field or calling a method first goes through Record, which keeps the call in calls_, finds or
 * makes its entry in known_ and appends that entry's text to a record file; Invoke then runs the
 * C++ function behind the method. What Java would report as an exception is thrown as
 * JavaException. A buzz's length travels from createOneShot through oneShots_ to buzzer_.
 */
#include "services/local_android.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "services/service_files.h"

namespace services::android {
namespace {

// Used when the setting is absent or unusable; it is also the lowest level that gets
// VibrationEffect.
constexpr int kDefaultApiLevel = 26;
constexpr const char* kEffectClass = "android.os.VibrationEffect";
constexpr const char* kVibratorClass = "android.os.Vibrator";
constexpr const char* kActivityClass = "android.app.Activity";

// The names have to match those written in the keys of methods_. An object goes by its own class,
// and null by java.lang.Object, so vibrate with a null effect matches no overload and ends in
// NoSuchMethodError.
std::string TypeName(const Argument& argument) {
    struct {
        std::string operator()(std::int32_t) const { return "int"; }
        std::string operator()(std::int64_t) const { return "long"; }
        std::string operator()(const std::string&) const { return "java.lang.String"; }
        std::string operator()(const ObjectRef& o) const { return o ? o->className : "java.lang.Object"; }
    } name;
    return std::visit(name, argument);
}

// "vibrate(long)": how Java names an overload, and how a method is looked up here.
std::string Signature(const std::string& method, const Arguments& arguments) {
    std::string text = method + "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // No space follows the comma, as in "createOneShot(long,int)"; the keys of methods_ are
        // compared as whole strings.
        if (i) text += ',';
        text += TypeName(arguments[i]);
    }
    return text + ")";
}

// `text` as a JSON string, as nlohmann's dump writes it; the names and numbers of a buzz every
// frame need no escaping, so they skip making a JSON value.
void AppendJsonString(std::string& out, const std::string& text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    });
    if (!plain) {
        // dump throws on text that is not valid UTF-8.
        out += nlohmann::ordered_json(text).dump();
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

// The type is written along with the value, so 20 passed as an int and 20 passed as a long leave
// different records, as they pick different overloads.
void AppendArgumentJson(std::string& out, const Argument& argument) {
    struct {
        std::string& out;
        void operator()(std::int32_t v) const { out += "{\"int\":" + std::to_string(v) + "}"; }
        void operator()(std::int64_t v) const { out += "{\"long\":" + std::to_string(v) + "}"; }
        void operator()(const std::string& v) const {
            out += "{\"string\":";
            AppendJsonString(out, v);
            out += '}';
        }
        void operator()(const ObjectRef& o) const {
            // The class alone: a fresh effect object per buzz must not make each record new.
            out += "{\"object\":";
            AppendJsonString(out, o ? o->className : "null");
            out += '}';
        }
    } append{out};
    std::visit(append, argument);
}

// In the order of BridgeCall::Kind.
constexpr const char* kKindNames[] = {"static_field", "static_call", "call"};

const char* KindName(BridgeCall::Kind kind) {
    return kKindNames[static_cast<int>(kind)];
}

// The text of a call's record: {"kind":...,"class":...,"member":...,"arguments":[...]}
std::string RecordText(const BridgeCall& call) {
    // Calling vibrate with the long 20 gives
    // {"kind":"call","class":"android.os.Vibrator","member":"vibrate","arguments":[{"long":20}]}.
    std::string text = R"({"kind":")";
    text += KindName(call.kind);
    text += R"(","class":)";
    AppendJsonString(text, call.className);
    text += ",\"member\":";
    AppendJsonString(text, call.member);
    text += ",\"arguments\":[";
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
        if (i) text += ',';
        AppendArgumentJson(text, call.arguments[i]);
    }
    text += "]}";
    return text;
}

// Whether two argument lists make the same record and name the same overload: equal values, and
// objects of one class (null only matching null).
bool SameArguments(const Arguments& a, const Arguments& b) {
    // With both ends given, std::equal also returns false for lists of different lengths.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Argument& x, const Argument& y) {
        // Comparing the held types first keeps an int 5 apart from a long 5, and means the
        // std::get below cannot throw.
        if (x.index() != y.index()) return false;
        const auto* ox = std::get_if<ObjectRef>(&x);
        if (!ox) return x == y;
        const auto& oy = std::get<ObjectRef>(y);
        // The first test covers two nulls and the same object; the second ignores ids, so a fresh
        // effect matches the call made with an earlier one.
        return *ox == oy || (*ox && oy && (*ox)->className == oy->className);
    });
}

// Makes `to` the given call, reusing the room its strings and list already have.
void Assign(BridgeCall& to, BridgeCall::Kind kind, const std::string& className, const std::string& member,
            const Arguments& arguments) {
    to.kind = kind;
    to.className = className;
    to.member = member;
    to.arguments = arguments;
}

}  // namespace

int ApiLevelSetting() {
    const char* text = std::getenv("CARPET_ANDROID_API_LEVEL");
    // Unset and empty both mean the default, without a message; other unusable values are logged.
    if (!text || !*text) return kDefaultApiLevel;
    int level = 0;
    const char* end = text + std::strlen(text);
    auto [stop, error] = std::from_chars(text, end, level);
    // from_chars stops at the first character that is no digit, so "26x" is caught by stop != end.
    // It takes no leading space or plus sign, and a number too large for int comes back as an
    // error.
    if (error == std::errc() && stop == end && level > 0) return level;
    engine::Log::Error(std::string("CARPET_ANDROID_API_LEVEL: '") + text +
                       "' is not a positive API level; using " + std::to_string(kDefaultApiLevel));
    return kDefaultApiLevel;
}

LocalAndroid::LocalAndroid(int apiLevel) {
    DefineVersion(apiLevel);
    DefineEngineActivity();
    // The same limit as in DefineVibrator: below it both the class and the overload that takes an
    // effect are absent, so FindClass throws ClassNotFoundException for it.
    if (apiLevel >= 26) DefineVibrationEffect();
    DefineVibrator(apiLevel);
}

void LocalAndroid::DefineVersion(int apiLevel) {
    classes_.insert("android.os.Build$VERSION");
    // The key is class, dot, field, as StaticField builds it. The value is stored as exactly
    // std::int32_t, the type GetStaticInt looks for.
    staticFields_["android.os.Build$VERSION.SDK_INT"] = std::int32_t{apiLevel};
}

void LocalAndroid::DefineEngineActivity() {
    classes_.insert(kEnginePlayerClass);
    // The activity's class is not in classes_, so FindClass does not know it; callers reach the
    // object through this field.
    staticFields_[std::string(kEnginePlayerClass) + ".currentActivity"] = NewObject(kActivityClass);
    // The vibrator is made once and held by the lambda, so each request for the service returns
    // the same object.
    methods_[std::string(kActivityClass) + ".getSystemService(java.lang.String)"] =
        [vibrator = NewObject(kVibratorClass)](const Arguments& a) -> Value {
        // Android answers null for a service it does not offer.
        return std::get<std::string>(a[0]) == "vibrator" ? vibrator : ObjectRef{};
    };
}

void LocalAndroid::DefineVibrationEffect() {
    classes_.insert(kEffectClass);
    staticFields_[std::string(kEffectClass) + ".DEFAULT_AMPLITUDE"] = std::int32_t{-1};
    methods_[std::string(kEffectClass) + ".createOneShot(long,int)"] = [this](const Arguments& a) -> Value {
        // The method was found by its signature (long,int), so both arguments hold the types read
        // here.
        const auto milliseconds = std::get<std::int64_t>(a[0]);
        const auto amplitude = std::get<std::int32_t>(a[1]);
        if (milliseconds <= 0)
            throw JavaException("java.lang.IllegalArgumentException: timing must be positive, got " +
                                std::to_string(milliseconds));
        // Accepts -1 and 1 to 255, so 0 is refused. The amplitude is only checked: the length
        // alone is kept for the buzz.
        if (amplitude != -1 && (amplitude < 1 || amplitude > 255))
            throw JavaException(
                "java.lang.IllegalArgumentException: amplitude must be DEFAULT_AMPLITUDE or 1..255, got " +
                std::to_string(amplitude));
        ObjectRef effect = NewObject(kEffectClass);
        constexpr std::size_t kKeptEffects = 16;
        // The object handed out carries just its class and an id, so the length is kept here under
        // that id for vibrate to find.
        oneShots_.emplace_back(effect->id, milliseconds);
        // Bounds the memory used by a game that makes a new effect for every buzz. An effect used
        // after sixteen newer ones were made is no longer found and gives no buzz.
        if (oneShots_.size() > kKeptEffects) oneShots_.pop_front();
        return effect;
    };
}

void LocalAndroid::DefineVibrator(int apiLevel) {
    const std::string vibrator = kVibratorClass;
    methods_[vibrator + ".vibrate(long)"] = [this](const Arguments& a) -> Value {
        // Without a buzzer the call still succeeds and has been recorded; it just makes nothing
        // happen.
        if (buzzer_) buzzer_(std::get<std::int64_t>(a[0]));
        return {};
    };
    if (apiLevel >= 26)
        methods_[vibrator + ".vibrate(" + kEffectClass + ")"] = [this](const Arguments& a) -> Value {
            // get_if gives null for an empty list or another type, and `!*effect` covers a null
            // reference.
            const auto* effect = std::get_if<ObjectRef>(a.data());
            if (!buzzer_ || !effect || !*effect) return {};
            // Matched by id, because effects share one class and the class alone would not tell a
            // 20 ms buzz from a 50 ms one.
            for (const auto& [id, milliseconds] : oneShots_)
                if (id == (*effect)->id) buzzer_(milliseconds);
            return {};
        };
}

ClassRef LocalAndroid::FindClass(const std::string& name) {
    if (!classes_.contains(name)) throw JavaException("java.lang.ClassNotFoundException: " + name);
    return {name};
}

std::int32_t LocalAndroid::GetStaticInt(const ClassRef& javaClass, const std::string& field) {
    // StaticField returns a reference into staticFields_, so the pointer taken from it stays good
    // after the call.
    const auto* value = std::get_if<std::int32_t>(&StaticField(javaClass, field));
    if (!value)
        throw JavaException("java.lang.NoSuchFieldError: " + javaClass.name + "." + field + " is not an int");
    return *value;
}

ObjectRef LocalAndroid::GetStaticObject(const ClassRef& javaClass, const std::string& field) {
    return ObjectResult(StaticField(javaClass, field), javaClass.name + "." + field);
}

Value LocalAndroid::CallStatic(const ClassRef& javaClass, const std::string& method,
                               const Arguments& arguments) {
    return Invoke(Record(BridgeCall::Kind::StaticMethod, javaClass.name, method, arguments), arguments);
}

Value LocalAndroid::Call(const ObjectRef& object, const std::string& method, const Arguments& arguments) {
    // Recorded before the null check, so a call on a null object still leaves a line, with "null"
    // as its class.
    KnownCall& known =
        Record(BridgeCall::Kind::Method, object ? object->className : "null", method, arguments);
    if (!object)
        throw JavaException("java.lang.NullPointerException: " + method + " called on a null object");
    return Invoke(known, arguments);
}

const Value& LocalAndroid::StaticField(const ClassRef& javaClass, const std::string& field) {
    // Comes before the lookup, so reading a field that does not exist is recorded too.
    Record(BridgeCall::Kind::StaticField, javaClass.name, field, {});
    const auto found = staticFields_.find(javaClass.name + "." + field);
    if (found == staticFields_.end())
        throw JavaException("java.lang.NoSuchFieldError: " + javaClass.name + "." + field);
    return found->second;
}

Value LocalAndroid::Invoke(KnownCall& known, const Arguments& arguments) {
    // Looked up once per known call; the methods are all defined when the device is made.
    if (!known.method) {
        const BridgeCall& call = known.call;
        // Built from the stored arguments, which have the same types and classes as the ones
        // passed in, so the overload is the same. If the lookup fails, known.method stays null and
        // the next such call looks again and throws again.
        const auto name = call.className + "." + Signature(call.member, call.arguments);
        const auto found = methods_.find(name);
        if (found == methods_.end()) throw JavaException("java.lang.NoSuchMethodError: " + name);
        // Points into methods_, so no entry may be removed or replaced while known calls refer to
        // it.
        known.method = &found->second;
    }
    // Runs with the caller's arguments, not the stored ones: those may hold an earlier effect of
    // the same class, whose id leads to another length.
    return (*known.method)(arguments);
}

ObjectRef LocalAndroid::NewObject(std::string className) {
    return std::make_shared<const JavaObject>(JavaObject{std::move(className), ++lastObjectId_});
}

LocalAndroid::KnownCall& LocalAndroid::Record(BridgeCall::Kind kind, const std::string& className,
                                              const std::string& member, const Arguments& arguments) {
    if (calls_.size() < kKeptCalls) {
        calls_.push_back({kind, className, member, arguments});
    } else {
        // The oldest call's room is reused for the newest.
        calls_.push_back(std::move(calls_.front()));
        calls_.pop_front();
        Assign(calls_.back(), kind, className, member, arguments);
    }
    KnownCall& known = Known(kind, className, member, arguments);
    // The text was built when the call first became known, so a buzz repeated every frame formats
    // no JSON.
    AppendRepeatingRecord("android.jsonl", std::string_view(known.text));
    return known;
}

LocalAndroid::KnownCall& LocalAndroid::Known(BridgeCall::Kind kind, const std::string& className,
                                             const std::string& member, const Arguments& arguments) {
    for (KnownCall& k : known_)
        if (k.call.kind == kind && k.call.member == member && k.call.className == className &&
            SameArguments(k.call.arguments, arguments))
            return k;
    // No entry matched, so the one filled longest ago is overwritten, however often it has been
    // used since. A reference returned from here is therefore good only until its slot comes round
    // again.
    KnownCall& k = known_[nextKnown_];
    nextKnown_ = (nextKnown_ + 1) % known_.size();
    Assign(k.call, kind, className, member, arguments);
    k.text = RecordText(k.call);
    // The slot may still point at the method of the call it held before, and Invoke would run that
    // one without a lookup.
    k.method = nullptr;
    return k;
}

}  // namespace services::android
