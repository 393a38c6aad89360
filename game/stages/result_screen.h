// The result screen after a boss: the pilot, the kills and the bonuses, each bonus
// added to the score once.
#pragma once

struct StageScript;

// One line in the game font below the portrait.
struct ResultLine {
    int x, y;
    char text[64];
};

// The kills line and up to four bonus lines.
struct ResultLines {
    ResultLine line[5];
    int count;
};

// This frame's lines: the kills (the boss counts as one), then every bonus whose
// condition holds now; a bonus's points are added the first time it shows.
ResultLines TallyResult(const StageScript& script);

void DrawResultScreen(const StageScript& script);
