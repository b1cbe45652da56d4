#pragma once
// The five-car selector's choice button: remembers which of the five cars to drive.
#include "platform/engine.h"

class Active : public Behaviour {
public:
    // Writes "CarID", which is not the garage's "Carid".
    void SetCarID(int ID);

    static void Describe(TypeBuilder<Active>& t);
};
