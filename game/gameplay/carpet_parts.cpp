/*
 * Lists by name the pieces left unset in the three parts the level controller is given. Each
 * Missing passes its members through one Check, whose chained calls append a name for each unset
 * piece, and returns the collected list; an empty list means the part is whole. Nothing is thrown
 * here: acting on the names is up to the caller.
 */
#include "game/gameplay/carpet_parts.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "game/gameplay/audio_management.h"
#include "game/gameplay/bonus_anim.h"
#include "game/gameplay/carpet_generator.h"
#include "game/gameplay/cleaning_rules.h"
#include "game/gameplay/garbage_management.h"
#include "game/gameplay/ui_carpet.h"

namespace {

// Collects the names of the pieces a part was not given.
class Check {
public:
    template <class T>
    Check& Set(const T& piece, const std::string& name) {
        // The piece only has to test false when unset, so handles, texture pointers and plain
        // conditions such as a size test can all be passed.
        if (!piece) missing_.push_back(name);
        return *this;
    }
    // At least one entry, each set; an entry is named by its index.
    template <class T>
    Check& Each(const std::vector<T>& pieces, const char* name) {
        // An empty list is reported under its bare name; otherwise only unset entries are, such as
        // "BlankTextures[1]".
        if (pieces.empty()) missing_.emplace_back(name);
        for (std::size_t i = 0; i < pieces.size(); ++i) Set(pieces[i], Indexed(name, i));
        return *this;
    }
    // Gives the list away, so a Check is used up after this call.
    std::vector<std::string> Result() { return std::move(missing_); }

    static std::string Indexed(const char* name, std::size_t i) {
        return std::string(name) + "[" + std::to_string(i) + "]";
    }

private:
    std::vector<std::string> missing_;
};

}  // namespace

std::vector<std::string> CarpetWorld::Missing() const {
    Check check;
    check.Set(Generator, "Generator").Set(Garbage, "Garbage").Set(CleanMachine, "CleanMachine");
    // The Cleaner picks its tool by stage index, and the roller's at kRollerTool.
    check.Set(Particles.size() == CleaningRules::kToolCount, "Particles (one per tool)");
    // Goes over the entries present even when their count is wrong, so three tools with the last
    // brush unset report both the count and "Particles[2].Brush".
    for (std::size_t i = 0; i < Particles.size(); ++i)
        check.Set(Particles[i].Machine, Check::Indexed("Particles", i) + ".Machine")
            .Set(Particles[i].Brush, Check::Indexed("Particles", i) + ".Brush");
    check.Set(baseRoundTexture, "baseRoundTexture")
        .Each(BlankTextures, "BlankTextures")
        .Each(BlueTextures, "BlueTextures")
        .Set(DirtEmiter, "DirtEmiter")
        .Set(DirtEmiter2, "DirtEmiter2")
        .Set(Stage1Round, "Stage1Round")
        .Set(Stage1Round2, "Stage1Round2")
        .Each(ParticlesEnd, "ParticlesEnd")
        .Set(Stage3Particle, "Stage3Particle");
    return check.Result();
}

std::vector<std::string> CarpetHud::Missing() const {
    return Check()
        .Set(CarpetUI, "CarpetUI")
        .Set(LevelCounter, "LevelCounter")
        .Set(Bonus, "Bonus")
        .Set(Button, "Button")
        .Set(ButtonText, "ButtonText")
        .Set(Tutorial, "Tutorial")
        .Set(TutObject, "TutObject")
        .Result();
}

std::vector<std::string> CarpetShow::Missing() const {
    return Check()
        .Set(audioManagement, "audioManagement")
        .Set(Stage3Animator, "Stage3Animator")
        .Set(Stage3AnimatorSprite, "Stage3AnimatorSprite")
        .Set(Stage3AnimatorSpriteRound, "Stage3AnimatorSpriteRound")
        .Result();
}
