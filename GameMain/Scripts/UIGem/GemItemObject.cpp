/*
 * Ties an icon's life to its holder through a weak reference: Release destroys the object if it
 * still exists, then clears the reference, so releasing again does nothing.
 */
#include "GameMain/Scripts/UIGem/GemItemObject.h"

#include "Engine/Scene/GameObject.h"
#include "GameMain/Scripts/UIGem/GemItem.h"
#include <memory>

namespace RunTime {

GemItemObject::GemItemObject(GemItem* target) : _target(target) {}

GemItemObject::~GemItemObject() {
    Release();
}

std::unique_ptr<GemItemObject> GemItemObject::Create(GemItem* target) {
    return std::make_unique<GemItemObject>(target);
}

void GemItemObject::Release(bool) {
    if (GemItem* item = _target.Get()) Engine::Object::Destroy(item->gameObject());
    _target.Reset();
}

} // namespace RunTime
