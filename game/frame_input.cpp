// Key and pad questions answered by the replay script when one is loaded, else by
// the engine.
#include "frame_input.h"

#include <korvex/input.h>
#include "replay/input_script.h"

int GameKeyDown(int keyCode) { return InputScriptLoaded() ? ScriptKeyDown(keyCode) : IsKeyDown(keyCode); }

int GamePadState() { return InputScriptLoaded() ? ScriptPadState() : GetPadState(1); }

void BeginInputFrame(long long frame)
{
    if (InputScriptLoaded()) SelectScriptFrame(frame);
}
