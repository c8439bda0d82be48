#pragma once
// The conduction engine. Standard library only.

class clsEF {
public:
    clsEF();
};
