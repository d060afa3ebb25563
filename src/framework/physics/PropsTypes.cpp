// Serialised fields and argument-free methods of the physics props: ragdoll, fracture, nine-slice
// cube, modular road.
#include "framework/physics/PropsTypes.h"

#include "framework/physics/FractureCutter.h"
#include "framework/physics/FractureObject.h"
#include "framework/physics/ModularRoad.h"
#include "framework/physics/NineSliceCube.h"
#include "framework/physics/PropsShowcase.h"
#include "framework/physics/RagdollBuilder.h"
#include "framework/physics/RagdollController.h"
#include "framework/physics/RagdollShowcase.h"
#include "platform/scene/TypeBuilder.h"

using namespace Brindle::Scripts::Utilities;

// Each type is described by a chain of calls that pairs a string with a member pointer. The
// strings are the names scene files use, so they are a contract of their own: renaming a C++
// member leaves the string as it is, and changing a string affects existing content. Enums and
// structs come just ahead of the component that uses them.
void RegisterPropsTypes(Engine::TypeRegistry& r) {
    using Bone = RagdollController::BoneName;
    // Pairs the bone names with their enum values. The same fifteen names appear in BoneNames in
    // RagdollController.cpp, so a new bone has to be added here as well as to the enum, BoneCount
    // and the three tables there. UnknownBone (999) has no name here because it is not a member of
    // the enum.
    r.Enum<Bone>("RagdollController.BoneName", {{"Hips", Bone::Hips},
                                                {"LeftUpperLeg", Bone::LeftUpperLeg},
                                                {"LeftLowerLeg", Bone::LeftLowerLeg},
                                                {"RightUpperLeg", Bone::RightUpperLeg},
                                                {"RightLowerLeg", Bone::RightLowerLeg},
                                                {"LeftUpperArm", Bone::LeftUpperArm},
                                                {"LeftLowerArm", Bone::LeftLowerArm},
                                                {"RightUpperArm", Bone::RightUpperArm},
                                                {"RightLowerArm", Bone::RightLowerArm},
                                                {"Chest", Bone::Chest},
                                                {"Head", Bone::Head},
                                                {"LeftFoot", Bone::LeftFoot},
                                                {"RightFoot", Bone::RightFoot},
                                                {"LeftHand", Bone::LeftHand},
                                                {"RightHand", Bone::RightHand}});
    using Part = RagdollController::Part;
    // One element of RagdollController::Parts. Bone is an enum value, and the other five members
    // are references that may be empty. A default Part has Bone set to Hips, so the Bone field
    // alone does not show whether a part was filled in.
    r.Struct<Part>("RagdollController.Part")
        .Field("Rigidbody", &Part::Rigidbody)
        .Field("Collider", &Part::Collider)
        .Field("Joint", &Part::Joint)
        .Field("Bone", &Part::Bone)
        .Field("Transform", &Part::Transform)
        .Field("GameObject", &Part::GameObject);
    // Parts is registered so that the list made by Initialize can be kept in content and need not
    // be rebuilt at start. The cached animator and main body are left out, since the controller
    // looks them up itself. SetRagdoll takes a bool, and methods listed here take no arguments, so
    // two small lambdas offer it as Ragdoll (true) and Animate (false).
    r.Component<RagdollController>("RagdollController")
        .Field("IsRagdolled", &RagdollController::IsRagdolled)
        .Field("HaveMainCollider", &RagdollController::HaveMainCollider)
        .Field("MainCollider", &RagdollController::MainCollider)
        .Field("Parts", &RagdollController::Parts)
        .Field("ActiveRagdollOnAwake", &RagdollController::ActiveRagdollOnAwake)
        .Field("IncludeColliders", &RagdollController::IncludeColliders)
        .Field("OnCharacterRagdolled", &RagdollController::OnCharacterRagdolled)
        .Method("Initialize", &RagdollController::Initialize)
        .Method("DeleteRagdoll", &RagdollController::DeleteRagdoll)
        .Method("Ragdoll", [](RagdollController& c) { c.SetRagdoll(true); })
        .Method("Animate", [](RagdollController& c) { c.SetRagdoll(false); });
    // Build reads TotalMass when it runs, so changing the field afterwards does not alter masses
    // already given to the bodies; Build has to run again for that.
    r.Component<RagdollBuilder>("RagdollBuilder")
        .Field("TotalMass", &RagdollBuilder::TotalMass)
        .Method("Build", &RagdollBuilder::Build);
    // Only the settings are registered. The timer, walk phase, start position and rest pose are
    // working state that Awake and Update produce. Hit and GetUp can be called by name, while
    // Knock is left out because it needs an impulse.
    r.Component<RagdollShowcase>("RagdollShowcase")
        .Field("Height", &RagdollShowcase::Height)
        .Field("TotalMass", &RagdollShowcase::TotalMass)
        .Field("WalkSpeed", &RagdollShowcase::WalkSpeed)
        .Field("WalkHalfLength", &RagdollShowcase::WalkHalfLength)
        .Field("HitEvery", &RagdollShowcase::HitEvery)
        .Field("LimpFor", &RagdollShowcase::LimpFor)
        .Field("HitForce", &RagdollShowcase::HitForce)
        .Field("MoveRoot", &RagdollShowcase::MoveRoot)
        .Field("StrideRate", &RagdollShowcase::StrideRate)
        .Field("BodyMaterial", &RagdollShowcase::BodyMaterial)
        .Field("HeadMaterial", &RagdollShowcase::HeadMaterial)
        .Method("Hit", &RagdollShowcase::Hit)
        .Method("GetUp", &RagdollShowcase::GetUp);

    // _isInitialized goes through a getter and a setter instead of a member pointer, and its
    // string differs from both C++ names. The setter therefore runs when the value is written.
    r.Component<FractureObject>("FractureObject")
        .Field("SolidModel", &FractureObject::SolidModel)
        .Field("FracturesRoot", &FractureObject::FracturesRoot)
        .Field("CleanupDelay", &FractureObject::CleanupDelay)
        .Field("_isInitialized", &FractureObject::IsInitialized, &FractureObject::SetInitializedFlag)
        .Method("Fracture", &FractureObject::Fracture)
        .Method("Initialize", &FractureObject::Initialize)
        .Method("CheckIfInitialized", &FractureObject::CheckIfInitialized)
        .Method("SetMeshReadable", &FractureObject::SetMeshReadable);

    // The cut counts, Jitter and Seed are plain settings next to the Cut method that is run by
    // name.
    r.Component<FractureCutter>("FractureCutter")
        .Field("CutsX", &FractureCutter::CutsX)
        .Field("CutsY", &FractureCutter::CutsY)
        .Field("CutsZ", &FractureCutter::CutsZ)
        .Field("Jitter", &FractureCutter::Jitter)
        .Field("Seed", &FractureCutter::Seed)
        .Field("FragmentMaterial", &FractureCutter::FragmentMaterial)
        .Method("Cut", &FractureCutter::Cut);

    using Bevel = NineSliceCube::BevelSize;
    // The strings stand for the values 0, 1 and 2 of BevelSize. A new bevel variant needs an entry
    // here, and also a model reference and a bevel width among the fields below.
    r.Enum<Bevel>("NineSliceCube.BevelSize",
                  {{"Small", Bevel::Small}, {"Medium", Bevel::Medium}, {"Large", Bevel::Large}});
    // The eight corner bones and three models are stored as references, so a cube whose models are
    // already built keeps its wiring in content. Size and BevelType are plain fields: writing them
    // changes only the stored value, and UpdateBonePositions or ApplyBevelSize has to be run for
    // the bones or the model to follow.
    r.Component<NineSliceCube>("NineSliceCube")
        .Field("BevelType", &NineSliceCube::BevelType)
        .Field("Size", &NineSliceCube::Size)
        .Field("LFrontUp", &NineSliceCube::LFrontUp)
        .Field("LFrontDown", &NineSliceCube::LFrontDown)
        .Field("LBackUp", &NineSliceCube::LBackUp)
        .Field("LBackDown", &NineSliceCube::LBackDown)
        .Field("RFrontUp", &NineSliceCube::RFrontUp)
        .Field("RFrontDown", &NineSliceCube::RFrontDown)
        .Field("RBackUp", &NineSliceCube::RBackUp)
        .Field("RBackDown", &NineSliceCube::RBackDown)
        .Field("Small", &NineSliceCube::Small)
        .Field("Medium", &NineSliceCube::Medium)
        .Field("Large", &NineSliceCube::Large)
        .Field("SmallBevel", &NineSliceCube::SmallBevel)
        .Field("MediumBevel", &NineSliceCube::MediumBevel)
        .Field("LargeBevel", &NineSliceCube::LargeBevel)
        .Field("Material", &NineSliceCube::Material)
        .Method("BuildModels", &NineSliceCube::BuildModels)
        .Method("UpdateBonePositions", &NineSliceCube::UpdateBonePositions)
        .Method("ApplyBevelSize", &NineSliceCube::ApplyBevelSize);

    using Side = ModularRoad::SideType;
    // Names for the three side shapes, used by the Side field below.
    r.Enum<Side>("ModularRoad.SideType",
                 {{"Radial", Side::Radial}, {"Curb", Side::Curb}, {"Straight", Side::Straight}});
    // Each side shape has a left and a right reference, six in all, beside the middle and depth
    // pieces. Apply is registered as a method so that it can be run by name after the fields have
    // been edited.
    r.Component<ModularRoad>("ModularRoad")
        .Field("Side", &ModularRoad::Side)
        .Field("Width", &ModularRoad::Width)
        .Field("Length", &ModularRoad::Length)
        .Field("HasDepth", &ModularRoad::HasDepth)
        .Field("MiddlePart", &ModularRoad::MiddlePart)
        .Field("DepthPiece", &ModularRoad::DepthPiece)
        .Field("RadialSideL", &ModularRoad::RadialSideL)
        .Field("RadialSideR", &ModularRoad::RadialSideR)
        .Field("CurbSideL", &ModularRoad::CurbSideL)
        .Field("CurbSideR", &ModularRoad::CurbSideR)
        .Field("StraightSideL", &ModularRoad::StraightSideL)
        .Field("StraightSideR", &ModularRoad::StraightSideR)
        .Method("Apply", &ModularRoad::Apply);

    // Has no methods: Explode is private and is called from Update. _time and _exploded are not
    // registered either, so they are run-time state that starts from the defaults in the class, 0
    // and false.
    r.Component<PropsShowcase>("PropsShowcase")
        .Field("Crate", &PropsShowcase::Crate)
        .Field("Box", &PropsShowcase::Box)
        .Field("Walker", &PropsShowcase::Walker)
        .Field("ExplodeAfter", &PropsShowcase::ExplodeAfter)
        .Field("ExplosionForce", &PropsShowcase::ExplosionForce)
        .Field("ExplosionRadius", &PropsShowcase::ExplosionRadius)
        .Field("SmallSize", &PropsShowcase::SmallSize)
        .Field("LargeSize", &PropsShowcase::LargeSize)
        .Field("BreathPeriod", &PropsShowcase::BreathPeriod);
}
