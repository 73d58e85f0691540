/*
 * Defines the command bindings and review texts; the header's extern declarations give these
 * constants external linkage.
 */
#include "game/model/GameProgressCommands.h"

const zCommandBinding gSideThemeCommand("Arrt", 4, 0);
const zCommandBinding gNewGameCommand("new ", 4, 0);

const char kReviewQuestion[] =
    "Greetings General, would you like to review the Battlefield? (End Turn button ends battlefield review)";
const char kReviewYes[] = "Yes";
const char kReviewNo[] = "No";
