#pragma once
// Menu command "Search Item": the Search Box, run modally, and what the main
// window does with the hit the user took, by where its focus was last (the
// model's SearchTarget).

class MainWindowCommands;

void RunSearchCommand(MainWindowCommands& window);
