// Scene-file registration of the tween module: the ease kinds components choose from.
#include "platform/tween/TweenTypes.h"

#include "platform/scene/TypeBuilder.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Engine {

void RegisterTweenTypes(TypeRegistry& r) {
    r.EnumSequence<Ease>("Ease", EaseCount, Eases::Name);
    r.Enum<LoopType>(
        "LoopType", {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});
}

}  // namespace Engine
