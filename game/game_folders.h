// Where the game's data and the best score live, chosen once before start-up. Started
// in a folder that holds the game's Data (the repository, a portable copy), the game
// plays that data, and keeps the best score in Data/score.txt as always when that Data
// can be written and is not the installed data. Otherwise the data installed beside the
// program (../share/games/vellantor/Data from the folder of the executable) is used.
// Everywhere but in a writable portable copy the best score is kept in the user's data
// folder ($XDG_DATA_HOME/vellantor).
#pragma once

#include <string>

struct GameFolders {
    bool installed = false;
    std::string scoreFile;   // the best score's file
    std::string scoreFolder; // made before the score is saved (installed data only)
    std::string startFolder; // the working directory the player started the game in
};

// Chooses the folders and keeps them for the calls below. With installed data its folder becomes the working directory,
// so the engine reads the data (and its archive) exactly as from a portable copy. Says
// on standard error when no data can be found, or no home folder for the score.
const GameFolders& ChooseGameFolders();
const GameFolders& CurrentGameFolders();

// The folder the player's recorded games are kept in: "replays" beside the best score
// (Data/replays in a writable portable copy, $XDG_DATA_HOME/vellantor/replays otherwise).
std::string ReplayFolderPath();

// A file the player names or asks for (a screenshot): relative to the folder the game
// was started in, whichever folder the data is read from.
std::string PlayerFilePath(const std::string& path);
