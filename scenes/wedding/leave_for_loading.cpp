/*
 * Delays the change to the loading scene with an action on the runner itself, so stopping the
 * runner's actions within that second cancels the change.
 */
#include "scenes/wedding/leave_for_loading.h"

#include "engine/actions/actions.h"
#include "engine/runtime/director.h"
#include "scenes/scene_table.h"

void leaveForLoadingScene(engine::Node* runner) {
    runner->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::CallFunc::create([] {
            engine::Director::instance().replaceScene(createSceneByName("LoadingScreen"),
                                                      engine::Transition::fade(0.1f));
        })));
}
