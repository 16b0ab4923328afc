/*
 * Connects script playback and recording to the engine's input. The constructor loads the script
 * and opens the record, Attach hooks them up, and FinishRecord closes the file once the last event
 * is in. An empty option leaves script_ or writer_ unset, which the later steps check for.
 */
#include "app/input_files.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "app/platform_setup.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/reference_space.h"

InputFiles::InputFiles(const Options& options) : recordPath_(options.recordFile) {
    if (!options.inputFile.empty()) script_ = engine::LoadInputScript(options.inputFile);
    if (recordPath_.empty()) return;
    record_ = std::make_unique<std::ofstream>(recordPath_, std::ios::trunc);
    if (!*record_) throw std::invalid_argument(recordPath_ + ": cannot be written: " + std::strerror(errno));
    writer_ = std::make_unique<engine::InputScriptWriter>(*record_, engine::ScreenToReference);
}

InputFiles::~InputFiles() = default;

void InputFiles::Attach(engine::Engine& engine, PlatformSetup& setup) {
    // The Input system must already be in the engine, so PlatformSetup::AddSystems comes first;
    // without it neither script nor record is connected.
    auto* input = engine.GetSystem<engine::Input>();
    if (!input) return;
    if (script_) {
        input->AddSource(std::make_shared<engine::InputScriptPlayer>(
            script_->events, engine::ReferenceToScreen, script_->texts,
            [input](std::string_view text) { input->AddText(text); }));
        setup.SetFrameDurations(script_->frameSeconds);
        setup.SetApplicationEvents(script_->applicationEvents);
    }
    if (!writer_) return;
    // Both callbacks hold a raw pointer to writer_, so this object must outlive the engine's last
    // frame and event.
    input->SetTap([writer = writer_.get()](
                      long long frame, float seconds, const std::vector<engine::FingerEvent>& events,
                      std::string_view text) { writer->Frame(frame, seconds, events, text); });
    engine.SetApplicationListener(
        [writer = writer_.get()](engine::ApplicationEvent e) { writer->Application(e); });
}

bool InputFiles::scriptEndsPaused() const {
    if (!script_) return false;
    // The newest Pause or Resume decides and other events are passed over: Pause, Resume gives
    // false; Pause, Resume, Pause gives true.
    for (auto it = script_->applicationEvents.rbegin(); it != script_->applicationEvents.rend(); ++it) {
        if (it->event == engine::ApplicationEvent::Pause) return true;
        if (it->event == engine::ApplicationEvent::Resume) return false;
    }
    return false;
}

bool InputFiles::FinishRecord() {
    if (!record_) return true;
    // Closing flushes what is still buffered, so the stream is tested only afterwards; an earlier
    // failed write still shows then too.
    record_->close();
    if (*record_) return true;
    std::cerr << "carpet-cleaner: " << recordPath_ << ": the record could not be written whole" << std::endl;
    return false;
}
