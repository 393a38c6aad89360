// The one-time system information dump written to the log at start-up.
#pragma once

void WriteSystemInformation();
