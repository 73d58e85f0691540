#pragma once
// Plugs the e-mail game into the main window: its recording and playback indicators and the incomplete turn the
// application's close, open and emergency-save steps write.
void installEMailGame();
