#pragma once
// Constraints built in code for tests: option n of one feature is forbidden while option m of
// another is current, resolved and registered at the forbidden option as the reader would.

class Feature;
class FeatureModel;
class OptionConstraint;

OptionConstraint* ForbidOption(FeatureModel& model, Feature* feature, int n, Feature* other, int m);
