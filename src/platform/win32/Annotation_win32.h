#pragma once

#include <windows.h>

#include <string>

// What screen readers are told of a window beyond what the system reports of
// it: dynamic annotation of the window's client object, which both the MSAA
// readers and UI Automation (through its MSAA proxy) read. An annotation
// lasts until the window is destroyed. Where the system keeps no annotations
// (Wine's oleacc), nothing changes.

// The window's MSAA name, for a window that has none of its own.
void AnnotateName(HWND hwnd, const std::wstring& name);
// The window's MSAA role (a ROLE_SYSTEM_ value).
void AnnotateRole(HWND hwnd, LONG role);
// The window is a polite live region: a reader tells its new text, once it is
// told of the change, without interrupting what it is saying.
void AnnotatePoliteLiveRegion(HWND hwnd);
