/*
 * Turns the object by frame time: a VRotate component of 9 at Speed 10 gives 90 degrees per
 * second.
 */
#include "ui/RotateObj.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

void RotateObj::Update() {
    transform().localEulerAngles(transform().localEulerAngles() + VRotate * (engine::Time::deltaTime() * Speed));
}

ENGINE_NO_METHODS(RotateObj)
