/*
 * Turns lifecycle callbacks into lines of text, so tests can compare the order of events across
 * several objects in a single vector.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace EngineTest {

// A behaviour that writes each callback it receives into a shared journal as "<label>.<Callback>".
class Recorder : public Engine::Behaviour {
public:
    Recorder(std::vector<std::string>* journal, std::string label) : _journal(journal), _label(std::move(label)) {}
    // A copy writes to the same journal under the same label, so lines from a template's clone
    // look like those of its source.
    Recorder(const Recorder&) = default;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    [[nodiscard]] const std::string& Label() const noexcept { return _label; }

private:
    void Note(const char* callback) { _journal->push_back(_label + "." + callback); }

    // Borrowed, not owned. The vector must outlive the world, because teardown still calls
    // OnDisable and OnDestroy, which write here.
    std::vector<std::string>* _journal;
    std::string _label;
};

} // namespace EngineTest
