/*
 * Remembers what each control of a window showed when it was displayed, and later takes only the
 * controls whose text or value has changed since then back into their bindings. Display must run
 * before TakeChanged, and a control with no remembered state is always taken. ChoiceBinding ties a
 * string setting to a drop list and shows the stored value in the list's own spelling.
 */
#include "app/EditedControls.h"

#include <vector>

#include "app/Helpers.h"
#include "hostlib/Procedures.h"
#include "zqruntime/picture.h"

void EditedControls::Display(zq::rt::Window& w) {
  w.Display();
  shown_.clear();
  for (int32_t control : w.ControlNumbers()) shown_[control] = Shown(w, control);
}

void EditedControls::TakeChanged(zq::rt::Window& w) const {
  for (int32_t control : w.ControlNumbers()) {
    auto kept = shown_.find(control);
    if (kept == shown_.end() || kept->second != Shown(w, control)) w.Take(control, control);
  }
}

// Text and value are joined by a newline, so a change in either one counts as an edit.
std::string EditedControls::Shown(const zq::rt::Window& w, int32_t control) {
  return w.Text(control) + '\n' + zq::rt::RealText(w.Value(control));
}

// The choices are copied when the binding is made. The getter returns the first choice that
// COMPARENC reports equal to AlignmentWord of the value, and otherwise the value as stored; value
// must outlive the binding.
zq::rt::Binding ChoiceBinding(std::string& value, const zq::rt::Window& w, int32_t control) {
  const zq::rt::ControlDef* drop = w.Definition().Control(control);
  std::vector<std::string> choices = drop ? drop->choices : std::vector<std::string>{};
  return zq::rt::Binding{[&value, choices] {
                           const std::string_view shown = AlignmentWord(value);
                           for (const std::string& choice : choices) {
                             if (COMPARENC(shown, choice, 0) == 0) return choice;
                           }
                           return value;
                         },
                         [&value](std::string_view chosen) { value = std::string(chosen); }};
}
