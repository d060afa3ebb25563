/*
 * Hands the giver's canvas to the shared counter pop-in and pop-out.
 */
#include "gameplay/stations/GiverHelper.h"

#include "gameplay/stations/CounterDisplay.h"

void GiverHelper::EnableCounterGUI() { Stations::ShowCounter(Canvas.Get()); }

void GiverHelper::DisableCounterGUI() { Stations::HideCounter(Canvas.Get()); }
