// A replay's input: a text script of steps "COUNT [kN | p0xH ...]", each holding keys
// and first-pad bits for COUNT frames; '#' starts a comment; after the last step
// nothing is held.
#pragma once

#include <string>

// Reads the script. On a malformed line returns false with "FILE:LINE: reason" in
// *error and keeps no script.
bool LoadInputScript(const std::string& path, std::string* error);
// The same from the script's text; `name` stands for the file in *error.
bool ParseInputScript(const std::string& text, const std::string& name, std::string* error);
bool InputScriptLoaded();
// Drops the script: the keys and pad are the player's again.
void UnloadInputScript();
// The pass of the main loop whose held set the questions below answer.
void SelectScriptFrame(long long frame);
int ScriptKeyDown(int keyCode);
int ScriptPadState();
