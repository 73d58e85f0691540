#include "game/model/GameProgressCommands.h"

zCommandBinding::zCommandBinding(const char* code, int16_t first, int16_t second)
{
    mCommand.InitFromText(code);
    SetFirstArgument(first);
    SetSecondArgument(second);
}

zCommandBinding::~zCommandBinding() = default;

const zCommandBinding gSideThemeCommand("Arrt", 4, 0);
const zCommandBinding gNewGameCommand("new ", 4, 0);

const char kReviewQuestion[] =
    "Greetings General, would you like to review the Battlefield? (End Turn button ends battlefield review)";
const char kReviewYes[] = "Yes";
const char kReviewNo[] = "No";
