#pragma once
// How an editor's selections are made: line and column modes hold for mouse drags and
// Shift+movement keys alike.
enum class SelectionMode { Normal, Line, Column };

// The clipboard format that marks a copy made in line mode.
inline constexpr const char* kLineSelectionMime = "application/x-norvane-line-selection";
