#pragma once

// The keys under which the user interface keeps its remembered settings in
// the data tier: program settings in MavletConfiguration, per-return
// settings in the return (saved with it). Each constant is named by its key
// text.

// Per-return, 16-bit: the instance of the interview topic on show (1 in a
// new return).
inline constexpr char ui_prop_interview_instance[] = "ui_prop_interview_instance";
// Per-return, 16-bit: the copy of the form shown with the current interview
// topic (1 in a new return). Where it is present it chooses the copy of a
// multi-copy form; otherwise the topic's instance does.
inline constexpr char ui_prop_form_copy[] = "ui_prop_form_copy";
