#pragma once

// The five layer commands of the shared library: plain entry functions that
// switch the on/off state of layers of the working drawing only (frozen,
// locked and plotting states stay as they are).

// Every layer on.
void LayerOnAllCommand();
// The layers of the picked objects off.
void LayerOffEntsCommand();
// The layers of the picked objects on, every other layer off (all off when
// nothing is picked).
void LayerOffOtherCommand();
// The names of the layers that are off, kept under a name.
void SaveLayerStatusCommand();
// The layers kept under a name off, every other layer on.
void LoadLayerStatusCommand();
