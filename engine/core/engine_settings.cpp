// The engine's process-wide state record.
#include "core/engine_settings.h"

EngineSettings& Engine()
{
    static EngineSettings settings;
    return settings;
}
