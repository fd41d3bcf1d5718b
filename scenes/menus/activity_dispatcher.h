#pragma once
// Where the loading scene goes once its animation is over: after an activity's
// next button, the next activity of the wedding chain unless it is locked;
// otherwise (home, a locked activity, the end of the chain) the chooser.

void runActivityDispatcher();
