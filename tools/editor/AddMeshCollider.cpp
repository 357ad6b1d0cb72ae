/*
 * Gives mesh objects a collider built on their own mesh, so that rays can hit them.
 */
#include "tools/editor/AddMeshCollider.h"

#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "engine/Physics.h"

void AddMeshCollider::Run() {
    // Looked up once, since each object goes to the same layer.
    const int detect = engine::LayerNameToLayer("Detect");
    for (engine::MeshFilter* f : GetComponentsInChildren<engine::MeshFilter>()) {
        engine::GameObject* obj = f->gameObject();
        obj->AddComponent<engine::MeshCollider>()->sharedMesh(f->sharedMesh());
        obj->layer(detect);
    }
}

ENGINE_METHODS(AddMeshCollider, ENGINE_METHOD(AddMeshCollider, Run))
