#pragma once
// Writes the application's version into the label on its object: the label's text is the
// pattern, each "{0}" in it becomes the version ("Version {0}" reads "Version 1.0.0"); a text
// without "{0}" stays as it is. Then the component removes itself, leaving the label.
#include <string>

#include "engine/core/component.h"

class ShowVersion : public engine::Component {
public:
    // Before the first frame: fills in the version, then removes this component.
    void Start() override;

    // `pattern` with every "{0}" replaced by `version`.
    static std::string Format(const std::string& pattern, const std::string& version);
};
