/*
 * Gives each object its id and a shared handle, then ends it by clearing that handle, so every Ref
 * reads null whether or not the memory has been freed yet.
 */
#include "platform/core/object.h"

#include <atomic>

#include "platform/core/app.h"

namespace platform {

namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : id_(g_nextId.fetch_add(1)), name_(std::move(name)), handle_(std::make_shared<detail::Handle>()) {
    handle_->object = this;
}

Object::~Object() { handle_->object = nullptr; }

void Object::Destroy(Object* object) {
    if (!object || object->IsDestroyRequested() || !object->handle_->object) return;
    App* app = App::Current();
    if (!app) {
        DestroyImmediate(object);
        return;
    }
    // Marked before queueing, so a repeated Destroy returns at the first check.
    object->MarkForDestroy();
    app->QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->handle_->object || object->IsDestroyRunning()) return;
    object->MarkForDestroy();
    object->DoDestroyImmediate();
}

void Object::DoDestroyImmediate() { Expire(); }

}  // namespace platform
