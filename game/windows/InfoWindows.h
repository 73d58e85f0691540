#pragma once
// The battlefield's reach into the unit information and recon windows: the hex under the pointer goes to the
// unit information window, the arrow keys press and release the recon window's compass buttons.

void installInfoWindows();
